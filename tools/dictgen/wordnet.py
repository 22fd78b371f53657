"""Reads WordNet's database files: the synsets of data.noun|verb|adj|adv (words as written, the
first gloss, the usage-domain pointers), the sense order of index.*, and the exception lists
*.exc of irregular inflected forms."""
from __future__ import annotations

import os
import re
from collections.abc import Callable
from dataclasses import dataclass, field
from typing import TextIO

POS_FILES = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}
ADJ_MARKER = re.compile(r"\([a-z]+\)$")  # (a), (p), (ip) after an adjective


class SourceError(Exception):
    """A source file that is missing or cannot be read, with the file and line."""


@dataclass
class Synset:
    pos: str                  # n, v, a, r (satellite adjectives are a)
    words: list[str]          # as written: "March", "march", "ethnic_slur"
    gloss: str
    # Usage-domain pointers (";u"): (target offset, word number in this synset, 0 = all words).
    usage: list[tuple[str, int]] = field(default_factory=list)


@dataclass
class IndexEntry:
    offsets: list[str]        # synsets in WordNet's sense order (most frequent first)
    tagged: int               # senses tagged in the semantic concordances: how common the word is


@dataclass
class WordNet:
    synsets: dict[tuple[str, str], Synset]            # (pos, offset) -> synset
    index: dict[str, dict[str, IndexEntry]]           # lemma -> pos -> entry
    exceptions: dict[str, list[tuple[str, str]]]      # pos -> [(inflected form, base)], file order


def _open(path: str) -> TextIO:
    if not os.path.exists(path):
        raise SourceError(f"{path} not found: install the Debian package wordnet-base")
    return open(path, encoding="latin-1")


def parse_data_line(pos: str, line: str, where: str) -> tuple[str, Synset]:
    head, sep, gloss = line.partition(" | ")
    fields = head.split()
    try:
        offset = fields[0]
        count = int(fields[3], 16)
        words = [ADJ_MARKER.sub("", fields[4 + 2 * i]) for i in range(count)]
        at = 4 + 2 * count
        pointers = int(fields[at]) if ";u" in head else 0
        usage = []
        for k in range(pointers):
            symbol, target, _target_pos, source_target = fields[at + 1 + 4 * k: at + 5 + 4 * k]
            if symbol == ";u":
                usage.append((target, int(source_target[:2], 16)))
    except (IndexError, ValueError) as e:
        raise SourceError(f"{where}: not a WordNet synset line ({e})") from None
    if not sep:
        raise SourceError(f"{where}: the synset has no gloss")
    return offset, Synset(pos, words, gloss.strip(), usage)


def read_data(directory: str, pos: str) -> dict[tuple[str, str], Synset]:
    path = os.path.join(directory, "data." + POS_FILES[pos])
    out = {}
    with _open(path) as f:
        for number, line in enumerate(f, 1):
            if line.startswith("  "):  # the licence at the top
                continue
            offset, synset = parse_data_line(pos, line.rstrip("\n"), f"{path}:{number}")
            out[(pos, offset)] = synset
    return out


def read_index(directory: str, pos: str, into: dict[str, dict[str, IndexEntry]],
               wanted: Callable[[str], bool]) -> None:
    """Index entries of the lemmas that `wanted` accepts."""
    path = os.path.join(directory, "index." + POS_FILES[pos])
    with _open(path) as f:
        for number, line in enumerate(f, 1):
            if line.startswith("  ") or not wanted(line[:line.find(" ")]):
                continue
            fields = line.split()
            try:
                lemma, senses, pointers = fields[0], int(fields[2]), int(fields[3])
                tagged = int(fields[5 + pointers])
                offsets = fields[6 + pointers: 6 + pointers + senses]
            except (IndexError, ValueError) as e:
                raise SourceError(f"{path}:{number}: not a WordNet index line ({e})") from None
            if len(offsets) != senses:
                raise SourceError(f"{path}:{number}: {senses} senses announced, {len(offsets)} listed")
            into.setdefault(lemma, {})[pos] = IndexEntry(offsets, tagged)


def read_exceptions(directory: str, pos: str) -> list[tuple[str, str]]:
    """(form, base) pairs; a form with several bases keeps only its first; "is is" lines are skipped."""
    path = os.path.join(directory, POS_FILES[pos] + ".exc")
    out = []
    with _open(path) as f:
        for number, line in enumerate(f, 1):
            fields = line.split()
            if not fields:
                continue
            if len(fields) < 2:
                raise SourceError(f"{path}:{number}: expected an inflected form and its base form")
            if fields[0] != fields[1]:
                out.append((fields[0], fields[1]))
    return out


def read_wordnet(directory: str, wanted: Callable[[str], bool] = lambda lemma: True) -> WordNet:
    """The whole database; the index only for the lemmas that `wanted` accepts."""
    synsets: dict[tuple[str, str], Synset] = {}
    index: dict[str, dict[str, IndexEntry]] = {}
    exceptions = {}
    for pos in POS_FILES:
        synsets.update(read_data(directory, pos))
        read_index(directory, pos, index, wanted)
        exceptions[pos] = read_exceptions(directory, pos)
    return WordNet(synsets, index, exceptions)
