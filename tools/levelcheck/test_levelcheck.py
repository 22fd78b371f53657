"""The level check on small levels and word lists."""
import json
import os
import tempfile
import unittest

from tools.levelcheck.check import LevelLetters, check_level, read_level


class LevelCheckTest(unittest.TestCase):
    WORDS = {"star", "rat", "arts", "smart", "tar", "mart", "trams"}

    def test_every_length_up_to_the_completers_needs_a_word(self) -> None:
        cases = [
            (LevelLetters("ok", "stamr", "smart", 5), []),
            (LevelLetters("short", "star", "star", 5), ["no dictionary word of 5 letters from STAR"]),
            (LevelLetters("hint", "stamr", "trams", 3), []),
            (LevelLetters("unknown hint", "stamr", "marts", 4), ["hint word \"marts\" is not in the dictionary"]),
            (LevelLetters("unspellable hint", "star", "smart", 4),
             ["hint word \"smart\" cannot be spelled from STAR"]),
        ]
        for level, problems in cases:
            with self.subTest(level.name):
                self.assertEqual(check_level(level, self.WORDS, 3).problems, problems)

    def test_letters_are_those_with_a_pickup(self) -> None:
        level = {"format": 1, "objects": [{"name": "Level", "components": [
            {"type": "LetterAssigner", "SpellLetters": ["S", "T", "A", "R", "X"],
             "LetterPickers": ["#a", "#b", "#c", "#d"], "Word": "star"}],
            "children": [{"name": "Finish", "components": [
                {"type": "FinishLine", "LevelCompleterObjects": ["#1", "#2", "#3", "#4"]}]}]}]}
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "Level1.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(level, f)
            read = read_level(path)
        self.assertEqual((read.letters, read.hint, read.completers), ("star", "star", 4))


if __name__ == "__main__":
    unittest.main()
