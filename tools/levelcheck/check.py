"""What the player can spell in each level, read off the committed level templates.

A level is spellable when its hint word (the letter assigner's `Word`) is in the dictionary and,
from the letters its track lays out (the letter assigner's `SpellLetters` that have a pickup), at
least one dictionary word exists for every length from the minimum word length to the number of
its level completer objects (the finish line's `LevelCompleterObjects`).
"""
import json
import os
from collections import Counter
from dataclasses import dataclass, field
from typing import Any, Iterable, Iterator, Optional


class LevelCheckError(Exception):
    pass


@dataclass
class LevelLetters:
    name: str
    letters: str
    hint: str
    completers: int


@dataclass
class Verdict:
    level: LevelLetters
    problems: list[str] = field(default_factory=list)
    examples: dict[int, str] = field(default_factory=dict)


def load_dictionary(path: str) -> set[str]:
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        raise LevelCheckError(f"{path}: cannot read the dictionary: {e}") from e
    entries = doc.get("List") if isinstance(doc, dict) else None
    if not isinstance(entries, list):
        raise LevelCheckError(f"{path}: expected an object with a \"List\" of entries")
    return {e["Word"] for e in entries if isinstance(e, dict) and isinstance(e.get("Word"), str)}


def _components(objects: Iterable[dict[str, Any]]) -> Iterator[dict[str, Any]]:
    for o in objects:
        yield from o.get("components", [])
        yield from _components(o.get("children", []))


def read_level(path: str) -> LevelLetters:
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        raise LevelCheckError(f"{path}: cannot read the level: {e}") from e
    assigner: Optional[dict[str, Any]] = None
    finish: Optional[dict[str, Any]] = None
    for c in _components(doc.get("objects", [])):
        if c.get("type") == "LetterAssigner":
            assigner = c
        elif c.get("type") == "FinishLine":
            finish = c
    if assigner is None or finish is None:
        raise LevelCheckError(f"{path}: a level needs a LetterAssigner and a FinishLine")
    spell = [str(x) for x in assigner.get("SpellLetters", [])]
    pickers = assigner.get("LetterPickers", [])
    letters = "".join(spell[: len(pickers)]).lower()
    return LevelLetters(os.path.basename(path), letters, str(assigner.get("Word", "smart")),
                        len(finish.get("LevelCompleterObjects", [])))


def spellable(word: str, letters: Counter[str]) -> bool:
    return not (Counter(word) - letters)


def check_level(level: LevelLetters, words: set[str], min_length: int) -> Verdict:
    verdict = Verdict(level)
    if level.hint not in words:
        verdict.problems.append(f"hint word \"{level.hint}\" is not in the dictionary")
    elif not spellable(level.hint, Counter(level.letters)):
        verdict.problems.append(f"hint word \"{level.hint}\" cannot be spelled from {level.letters.upper()}")
    pool = Counter(level.letters)
    for length in range(min_length, level.completers + 1):
        found = sorted(w for w in words if len(w) == length and spellable(w, pool))
        if found:
            verdict.examples[length] = found[0]
        else:
            verdict.problems.append(f"no dictionary word of {length} letters from {level.letters.upper()}")
    return verdict
