"""sfxgen: synthesises the game's sound effects and its looping music into <Assets>/Sounds.

    python3 -m tools.sfxgen [--out ASSETS]
"""
