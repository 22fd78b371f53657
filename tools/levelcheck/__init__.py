"""Checks the committed levels against the game's dictionary (run: python3 -m tools.levelcheck)."""
