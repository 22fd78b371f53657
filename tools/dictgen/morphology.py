"""Regular English inflection: the spellings a base form may take. Each rule gives candidate
spellings with a rank (0 = the usual spelling, 1 = a less usual one); the word list decides which
candidates are real words."""
from __future__ import annotations

VOWELS = set("aeiou")

# Inflection names, as they appear in descriptions ("plural of cat: ...").
PLURAL = "plural"
THIRD_PERSON = "third person singular"
PAST = "past tense and past participle"
PRESENT_PARTICIPLE = "present participle"
COMPARATIVE = "comparative"
SUPERLATIVE = "superlative"

# Which inflections each part of speech has.
INFLECTIONS: dict[str, list[str]] = {
    "n": [PLURAL],
    "v": [THIRD_PERSON, PAST, PRESENT_PARTICIPLE],
    "a": [COMPARATIVE, SUPERLATIVE],
    "r": [],
}


def is_consonant(c: str) -> bool:
    return c.isalpha() and c not in VOWELS


def syllables(word: str) -> int:
    """Groups of vowels (y counts after a consonant): enough to tell one syllable from more."""
    count, previous = 0, False
    for i, c in enumerate(word):
        vowel = c in VOWELS or (c == "y" and i > 0 and word[i - 1] not in VOWELS)
        if vowel and not previous:
            count += 1
        previous = vowel
    return count


def ends_cvc(word: str) -> bool:
    """Consonant, single vowel, consonant (not w, x, y): stop, big, prefer."""
    return (len(word) >= 3 and is_consonant(word[-1]) and word[-1] not in "wxy"
            and word[-2] in VOWELS and is_consonant(word[-3]))


def _doubling(word: str, suffix: str) -> list[tuple[str, int]]:
    """stop -> stopped; visit -> visited (doubling is usual only in words of one syllable)."""
    plain = word + suffix
    if not ends_cvc(word):
        return [(plain, 0)]
    doubled = word + word[-1] + suffix
    if syllables(word) == 1:
        return [(doubled, 0), (plain, 1)]
    return [(plain, 0), (doubled, 1)]


def s_forms(word: str) -> list[tuple[str, int]]:
    """cats, boxes, cities, potatoes, quizzes (and their verb forms: runs, fixes, carries)."""
    if word.endswith(("s", "x", "z", "ch", "sh")):
        out = [(word + "es", 0)]
        if word.endswith(("s", "z")) and ends_cvc(word):
            out.append((word + word[-1] + "es", 1))
        return out
    if word.endswith("y") and len(word) > 1 and is_consonant(word[-2]):
        return [(word[:-1] + "ies", 0)]
    if word.endswith("o"):
        return [(word + "s", 0), (word + "es", 1)]
    return [(word + "s", 0)]


def plural_forms(word: str) -> list[tuple[str, int]]:
    """Plurals: the -s forms, and women, firemen (humans too, at a lower rank)."""
    if word.endswith("man"):
        return [(word[:-3] + "men", 0), (word + "s", 1)]
    return s_forms(word)


def past_forms(word: str) -> list[tuple[str, int]]:
    """walked, baked, carried, stopped, picnicked."""
    if word.endswith("e"):
        return [(word + "d", 0)]
    if word.endswith("y") and len(word) > 1 and is_consonant(word[-2]):
        return [(word[:-1] + "ied", 0)]
    if word.endswith("c"):
        return [(word + "ked", 0), (word + "ed", 1)]
    return _doubling(word, "ed")


def ing_forms(word: str) -> list[tuple[str, int]]:
    """walking, baking, seeing, dying, stopping, picnicking."""
    if word.endswith("ie"):
        return [(word[:-2] + "ying", 0)]
    if word.endswith("e") and not word.endswith(("ee", "oe", "ye")) and len(word) > 2:
        return [(word[:-1] + "ing", 0), (word + "ing", 1)]
    if word.endswith("c"):
        return [(word + "king", 0), (word + "ing", 1)]
    return _doubling(word, "ing")


def degree_forms(word: str, suffix: str) -> list[tuple[str, int]]:
    """bigger, larger, happier, smarter (suffix "er"); biggest ... (suffix "est")."""
    if word.endswith("e"):
        return [(word + suffix[1:], 0)]
    if word.endswith("y") and len(word) > 1 and is_consonant(word[-2]):
        return [(word[:-1] + "i" + suffix, 0)]
    return _doubling(word, suffix)


def candidates(word: str, pos: str) -> list[tuple[str, str, int]]:
    """(form, inflection, rank) for every regular inflection of a base form."""
    out: list[tuple[str, str, int]] = []
    for inflection in INFLECTIONS[pos]:
        if inflection == PLURAL:
            forms = plural_forms(word)
        elif inflection == THIRD_PERSON:
            forms = s_forms(word)
        elif inflection == PAST:
            forms = past_forms(word)
        elif inflection == PRESENT_PARTICIPLE:
            forms = ing_forms(word)
        else:
            forms = degree_forms(word, "er" if inflection == COMPARATIVE else "est")
        out.extend((form, inflection, rank) for form, rank in forms)
    return out


def irregular_inflection(form: str, pos: str) -> str:
    """The inflection an irregular form of WordNet's exception lists stands for."""
    if pos == "n":
        return PLURAL
    if pos == "v":
        if form.endswith("ing"):
            return PRESENT_PARTICIPLE
        if form.endswith("s") and not form.endswith("ss"):
            return THIRD_PERSON
        return "past form"
    return SUPERLATIVE if form.endswith("st") else COMPARATIVE
