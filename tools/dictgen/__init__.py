"""The game's word list (Assets/Resources/Words_Dictionary.json), built from WordNet and the
Debian word lists. Run as `python3 -m tools.dictgen` from the repository root."""
