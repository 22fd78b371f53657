"""Puts the dictionary together: WordNet's base forms with their first gloss, their inflected
forms found in the word lists or in WordNet's exception lists, and the function words; proper
nouns, abbreviations, words that are not plain a-z and offensive words are left out."""
from __future__ import annotations

import json
import os
import re

from tools.dictgen import morphology
from tools.dictgen.exclusions import ABBREVIATIONS, OFFENSIVE_DOMAINS, OFFENSIVE_WORDS
from tools.dictgen.functionwords import FUNCTION_WORDS
from tools.dictgen.wordnet import POS_FILES, SourceError, Synset, WordNet

POS_ORDER = "nvar"  # which part of speech describes a word when two are equally common
# Roman numerals (xiv, clx) are abbreviations when WordNet gives them as numbers.
ROMAN = re.compile(r"m{0,4}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})")


def is_plain(word: str) -> bool:
    """Only the letters a to z, in lower case."""
    return word.isascii() and word.isalpha() and word.islower()


def read_word_list(path: str) -> set[str]:
    """The plain lower-case words of a Debian word list: proper nouns, possessives and words with
    other characters are dropped."""
    if not os.path.exists(path):
        raise SourceError(f"{path} not found: install the Debian package that provides it "
                          "(wamerican, wamerican-large, wbritish)")
    with open(path, encoding="utf-8", errors="replace") as f:
        return {w for w in (line.strip() for line in f) if is_plain(w)}


def trim_gloss(gloss: str) -> str:
    """The definition without its example sentences: 'fast; "a fast car"' -> 'fast'."""
    kept = []
    for part in gloss.split(";"):
        if part.strip().startswith('"'):
            break
        kept.append(part)
    return ";".join(kept).strip()


def domain_offsets(wordnet: WordNet) -> set[str]:
    """Noun synsets that stand for an offensive usage domain."""
    return {offset for (pos, offset), s in wordnet.synsets.items()
            if pos == "n" and any(w.lower() in OFFENSIVE_DOMAINS for w in s.words)}


def is_offensive_sense(synset: Synset, word_number: int, domains: set[str]) -> bool:
    return bool(synset.usage) and any(target in domains and source in (0, word_number) for target, source in synset.usage)


def is_abbreviation(word: str, synset: Synset) -> bool:
    if len(word) == 1 or word in ABBREVIATIONS or not re.search("[aeiouy]", word):
        return True
    return ROMAN.fullmatch(word) is not None and any(any(c.isdigit() for c in w) for w in synset.words)


def senses(wordnet: WordNet, lemma: str, pos: str, domains: set[str]) -> tuple[list[str], bool]:
    """The trimmed glosses of a word's lower-case senses in one part of speech, in WordNet's
    order, and whether every such sense is offensive. Capitalised senses (March, the month) are
    proper nouns and not counted; abbreviation senses are dropped."""
    entry = wordnet.index.get(lemma, {}).get(pos)
    glosses, offensive, seen = [], True, False
    for offset in entry.offsets if entry else []:
        synset = wordnet.synsets.get((pos, offset))
        if synset is None:
            raise SourceError(f"index.{POS_FILES[pos]}: {lemma} names synset {offset}, which "
                              f"data.{POS_FILES[pos]} does not hold")
        if lemma not in synset.words or is_abbreviation(lemma, synset):
            continue
        seen = True
        if is_offensive_sense(synset, synset.words.index(lemma) + 1, domains):
            continue
        offensive = False
        glosses.append(trim_gloss(synset.gloss))
    return glosses, seen and offensive


class Builder:
    def __init__(self, wordnet: WordNet, word_list: set[str], excluded: frozenset[str] = OFFENSIVE_WORDS) -> None:
        self.wordnet = wordnet
        self.word_list = word_list
        self.domains = domain_offsets(wordnet)
        # lemma -> pos -> glosses of its usable senses
        self.bases: dict[str, dict[str, list[str]]] = {}
        # words left out, and so are their inflected forms
        self.offensive: set[str] = set(excluded)

    def collect_bases(self) -> None:
        for lemma in sorted(self.wordnet.index):
            if not is_plain(lemma) or lemma in self.offensive:
                continue
            by_pos, offensive_everywhere, seen = {}, True, False
            for pos in (p for p in POS_ORDER if p in self.wordnet.index[lemma]):
                glosses, offensive = senses(self.wordnet, lemma, pos, self.domains)
                if glosses:
                    by_pos[pos] = glosses
                if glosses or offensive:
                    seen = True
                    offensive_everywhere = offensive_everywhere and offensive
            if seen and offensive_everywhere:
                self.offensive.add(lemma)
            elif by_pos:
                self.bases[lemma] = by_pos

    def main_pos(self, lemma: str) -> str:
        """The part of speech of the word's most common sense (by WordNet's tagged senses)."""
        by_pos = self.bases[lemma]
        index = self.wordnet.index[lemma]
        return max(by_pos, key=lambda p: (index[p].tagged, -POS_ORDER.index(p)))

    def describe_base(self, lemma: str) -> str:
        return self.bases[lemma][self.main_pos(lemma)][0]

    def tagged(self, lemma: str) -> int:
        """How common the word's most common usable part of speech is."""
        return max(self.wordnet.index[lemma][p].tagged for p in self.bases[lemma])

    def inflections(self) -> dict[str, str]:
        """Inflected forms, each described through its base form. A form that is a base form
        itself keeps its own description unless its base is the more common word (running is
        described through run, but meeting keeps its own)."""
        # form -> (rank, base, inflection, pos): the lowest rank wins, then the base's own part of
        # speech, then the first base alphabetically.
        best: dict[str, tuple[tuple[int, int, str], str, str, str]] = {}

        def offer(form: str, base: str, inflection: str, pos: str, rank: int) -> None:
            if form == base or form in FUNCTION_WORDS or form in self.offensive or not is_plain(form):
                return
            key = (rank, 0 if pos == self.main_pos(base) else 1, base)
            if form not in best or key < best[form][0]:
                best[form] = (key, base, inflection, pos)

        for pos, pairs in self.wordnet.exceptions.items():
            for form, base in pairs:
                if base in self.bases and pos in self.bases[base]:
                    offer(form, base, morphology.irregular_inflection(form, pos), pos, -1)
        for base in sorted(self.bases):
            for pos in self.bases[base]:
                for form, inflection, rank in morphology.candidates(base, pos):
                    if form in self.word_list or form in self.bases:
                        offer(form, base, inflection, pos, rank)
        return {form: f"{inflection} of {base}: {self.bases[base][pos][0]}"
                for form, (key, base, inflection, pos) in best.items()
                if form not in self.bases or self.describes_better(form, base, inflection, key[0] < 0)}

    def describes_better(self, form: str, base: str, inflection: str, irregular: bool) -> bool:
        """Whether a base form that is also an inflected form is better described through its
        base: when the base is the more common word, but never a noun that only looks like a
        regular comparative (southeaster is a wind)."""
        degree = inflection in (morphology.COMPARATIVE, morphology.SUPERLATIVE)
        if degree and not irregular and "n" in self.bases[form]:
            return False
        return self.tagged(base) > self.tagged(form)

    def entries(self) -> list[tuple[str, str]]:
        self.collect_bases()
        words = {lemma: self.describe_base(lemma) for lemma in self.bases}
        words.update(self.inflections())
        words.update(FUNCTION_WORDS)
        return sorted(words.items())


def build(wordnet: WordNet, word_list: set[str], excluded: frozenset[str] = OFFENSIVE_WORDS) -> list[tuple[str, str]]:
    """(word, description) pairs, sorted by word."""
    return Builder(wordnet, word_list, excluded).entries()


def to_json(entries: list[tuple[str, str]]) -> str:
    """The dictionary file: {"List": [{"Word": ..., "Description": ...}, ...]}, one entry a line."""
    lines = [json.dumps({"Word": w, "Description": d}, ensure_ascii=True, separators=(",", ":"))
             for w, d in entries]
    return '{"List":[\n' + ",\n".join(lines) + "\n]}\n"
