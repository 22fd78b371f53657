"""Which real words a level's letters can spell, checked against the system word list and, when
it has been built, the game's own dictionary (Assets/Resources/Words_Dictionary.json)."""
import json
import os
from collections import Counter
from typing import Iterable, Optional

SYSTEM_WORDS = "/usr/share/dict/words"
MIN_LEN, MAX_LEN = 3, 7
MIN_WORDS = 6        # "several" words ...
MIN_LENGTHS = 3      # ... of at least this many different lengths


class WordError(Exception):
    pass


def load_system_words(path: str = SYSTEM_WORDS) -> set[str]:
    """Lower-case words of plain letters only: no proper nouns, no possessives."""
    if not os.path.exists(path):
        hint = ": install the Debian package wamerican" if path == SYSTEM_WORDS else ""
        raise WordError(f"{path} not found{hint}")
    with open(path, encoding="utf-8", errors="replace") as f:
        return {w for w in (line.strip() for line in f) if w.isascii() and w.isalpha() and w.islower()}


def load_game_dictionary(path: str) -> Optional[set[str]]:
    """The game's dictionary words ({"List": [{"Word": ...}, ...]}), or None when the file does not
    exist yet."""
    if not os.path.exists(path):
        return None
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        raise WordError(f"{path}: cannot read the game's dictionary: {e}") from e
    entries = doc.get("List") if isinstance(doc, dict) else None
    if not isinstance(entries, list) or not all(isinstance(e, dict) for e in entries):
        raise WordError(f"{path}: expected an object with a \"List\" of {{\"Word\": ...}} entries")
    return {str(e.get("Word", "")) for e in entries}


def spellable(letters: Iterable[str], vocabulary: Iterable[str]) -> list[str]:
    """Every word of MIN_LEN..MAX_LEN letters that uses each pickup at most once."""
    pool = Counter(x.lower() for x in letters)
    out = []
    for w in vocabulary:
        if MIN_LEN <= len(w) <= MAX_LEN and not Counter(w) - pool:
            out.append(w)
    return sorted(out, key=lambda w: (-len(w), w))


def check_level_words(label: str, letters: list[str], hint: str, system: set[str],
                      game: Optional[set[str]] = None) -> list[str]:
    """Raises WordError unless the hint is a word the letters spell and they spell several words
    of different lengths. Returns the words found."""
    vocabulary = system if game is None else system & game
    where = "the word list" if game is None else "both the word list and the game's dictionary"
    if hint not in vocabulary:
        raise WordError(f"{label}: the hint word '{hint}' is not in {where}")
    if Counter(hint) - Counter(x.lower() for x in letters):
        raise WordError(f"{label}: the letters {' '.join(letters)} cannot spell the hint word '{hint}'")
    if not MIN_LEN <= len(hint) <= MAX_LEN:
        raise WordError(f"{label}: the hint word must have {MIN_LEN} to {MAX_LEN} letters")
    found = spellable(letters, vocabulary)
    lengths = {len(w) for w in found}
    if len(found) < MIN_WORDS or len(lengths) < MIN_LENGTHS:
        raise WordError(f"{label}: the letters spell only {len(found)} words of {len(lengths)} lengths "
                        f"({', '.join(found)}); at least {MIN_WORDS} of {MIN_LENGTHS} lengths are needed")
    return found
