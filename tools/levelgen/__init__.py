"""levelgen: the level templates <Assets>/Resources/Levels/LevelN.json, built from the lane maps in
tools/levelgen/levels/levelN.txt and checked for a hit-free route and for words.

    python3 -m tools.levelgen [--out ASSETS] [--check] [--plan] [N ...]
"""
