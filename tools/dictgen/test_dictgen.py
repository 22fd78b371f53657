"""The generator's rules on a tiny WordNet-like database (testdata/): run with
`python3 -m unittest tools.dictgen.test_dictgen` from the repository root."""
from __future__ import annotations

import json
import os
import tempfile
import unittest

from tools.dictgen import morphology
from tools.dictgen.__main__ import main
from tools.dictgen.build import build, read_word_list, to_json, trim_gloss
from tools.dictgen.wordnet import SourceError, parse_data_line, read_wordnet

HERE = os.path.dirname(os.path.abspath(__file__))
TESTDATA = os.path.join(HERE, "testdata")


def fixture_entries() -> dict[str, str]:
    wordnet = read_wordnet(TESTDATA)
    words = read_word_list(os.path.join(TESTDATA, "words.txt"))
    return dict(build(wordnet, words, excluded=frozenset({"zonk"})))


class MorphologyTest(unittest.TestCase):
    def test_regular_spellings_come_first(self) -> None:
        cases = [
            (morphology.s_forms, "cat", "cats"), (morphology.s_forms, "box", "boxes"),
            (morphology.s_forms, "church", "churches"), (morphology.s_forms, "city", "cities"),
            (morphology.s_forms, "day", "days"), (morphology.s_forms, "potato", "potatos"),
            (morphology.past_forms, "walk", "walked"), (morphology.past_forms, "bake", "baked"),
            (morphology.past_forms, "carry", "carried"), (morphology.past_forms, "stop", "stopped"),
            (morphology.past_forms, "visit", "visited"), (morphology.past_forms, "picnic", "picnicked"),
            (morphology.past_forms, "play", "played"), (morphology.ing_forms, "make", "making"),
            (morphology.ing_forms, "see", "seeing"), (morphology.ing_forms, "die", "dying"),
            (morphology.ing_forms, "run", "running"), (morphology.ing_forms, "open", "opening"),
            (morphology.ing_forms, "fix", "fixing"),
        ]
        for rule, base, expected in cases:
            with self.subTest(rule=rule.__name__, base=base):
                forms = rule(base)
                self.assertEqual(forms[0], (expected, 0))

    def test_plurals_of_man(self) -> None:
        self.assertEqual(morphology.plural_forms("woman")[0], ("women", 0))
        self.assertIn(("humans", 1), morphology.plural_forms("human"))
        self.assertEqual(morphology.plural_forms("fox")[0], ("foxes", 0))

    def test_degrees(self) -> None:
        cases = [("big", "er", "bigger"), ("large", "est", "largest"), ("happy", "er", "happier"),
                 ("smart", "est", "smartest"), ("new", "er", "newer")]
        for base, suffix, expected in cases:
            with self.subTest(base=base, suffix=suffix):
                self.assertEqual(morphology.degree_forms(base, suffix)[0], (expected, 0))

    def test_less_usual_spellings_are_offered_at_a_lower_rank(self) -> None:
        self.assertIn(("potatoes", 1), morphology.s_forms("potato"))
        self.assertIn(("bared", 1), morphology.past_forms("bar"))
        self.assertIn(("preferred", 1), morphology.past_forms("prefer"))

    def test_irregular_forms_are_named_by_their_shape(self) -> None:
        cases = [("went", "v", "past form"), ("running", "v", morphology.PRESENT_PARTICIPLE),
                 ("goes", "v", morphology.THIRD_PERSON), ("mice", "n", morphology.PLURAL),
                 ("worse", "a", morphology.COMPARATIVE), ("best", "a", morphology.SUPERLATIVE)]
        for form, pos, expected in cases:
            with self.subTest(form=form):
                self.assertEqual(morphology.irregular_inflection(form, pos), expected)


class GlossTest(unittest.TestCase):
    def test_examples_in_quotes_are_trimmed(self) -> None:
        cases = [('fast; "a fast car"', "fast"),
                 ('a (usually rectangular) container; may have a lid; "a box of chocolates"',
                  "a (usually rectangular) container; may have a lid"),
                 ("no examples here", "no examples here")]
        for gloss, expected in cases:
            with self.subTest(gloss=gloss):
                self.assertEqual(trim_gloss(gloss), expected)

    def test_a_broken_synset_line_names_file_and_line(self) -> None:
        with self.assertRaisesRegex(SourceError, r"data.noun:7: not a WordNet synset line"):
            parse_data_line("n", "00000100 05 n zz cat 0 000 | a gloss", "data.noun:7")
        with self.assertRaisesRegex(SourceError, "data.noun:8: the synset has no gloss"):
            parse_data_line("n", "00000100 05 n 01 cat 0 000", "data.noun:8")


class DictionaryRulesTest(unittest.TestCase):
    entries: dict[str, str]

    @classmethod
    def setUpClass(cls) -> None:
        cls.entries = fixture_entries()

    def test_base_forms_carry_their_first_gloss_without_examples(self) -> None:
        self.assertEqual(self.entries["cat"], "feline mammal usually having thick soft fur")
        self.assertEqual(self.entries["stop"], "come to a halt")

    def test_inflected_forms_are_described_through_their_base(self) -> None:
        cases = {
            "cats": "plural of cat: feline mammal usually having thick soft fur",
            "children": "plural of child: a young person",
            "mice": "plural of mouse: a small rodent with a long tail",
            "went": "past form of go: change location",
            "ran": "past form of run: move fast on foot",
            "bigger": "comparative of big: above average in size",
            "biggest": "superlative of big: above average in size",
            "happier": "comparative of happy: enjoying or showing joy",
            "happiest": "superlative of happy: enjoying or showing joy",
            "stopped": "past tense and past participle of stop: come to a halt",
            "stopping": "present participle of stop: come to a halt",
            "stops": "third person singular of stop: come to a halt",
            "visited": "past tense and past participle of visit: go to see a place",
            "boxes": "plural of box: a container with a lid",
        }
        for word, description in cases.items():
            with self.subTest(word=word):
                self.assertEqual(self.entries.get(word), description)

    def test_the_usual_spelling_and_the_main_part_of_speech_pick_the_base(self) -> None:
        self.assertEqual(self.entries["bared"], "past tense and past participle of bare: lay bare")
        self.assertEqual(self.entries["barred"], "past tense and past participle of bar: prevent from entering")
        self.assertEqual(self.entries["bars"], "plural of bar: a counter where drinks are served")

    def test_a_form_of_a_more_common_word_is_described_through_it(self) -> None:
        self.assertEqual(self.entries["running"], "present participle of run: move fast on foot")

    def test_only_forms_in_the_word_list_or_the_exception_lists_are_made(self) -> None:
        for word in ("dogs", "goes", "runs", "cat's", "visitted"):
            with self.subTest(word=word):
                self.assertNotIn(word, self.entries)

    def test_function_words_come_from_the_tool_and_replace_wordnet(self) -> None:
        self.assertIn("the", self.entries)
        self.assertIn("she", self.entries)
        self.assertTrue(self.entries["can"].startswith("auxiliary verb"))

    def test_proper_nouns_keep_out_but_lower_case_senses_stay(self) -> None:
        self.assertNotIn("zorba", self.entries)
        self.assertNotIn("mar", self.entries)
        self.assertEqual(self.entries["march"], "a steady advance")
        self.assertEqual(self.entries["marches"], "plural of march: a steady advance")

    def test_offensive_words_and_their_forms_are_left_out(self) -> None:
        for word in ("insultword", "insultwords", "blimp", "blimps", "zonk", "zonks"):
            with self.subTest(word=word):
                self.assertNotIn(word, self.entries)
        # one sense marked, the other not: kept, described by the harmless sense
        self.assertEqual(self.entries["prank"], "a mischievous trick")
        # the usage pointer names only the synset's second word
        self.assertEqual(self.entries["jolly"], "only the second word of this synset is marked")

    def test_abbreviations_and_words_that_are_not_plain_letters_are_left_out(self) -> None:
        for word in ("kg", "xx", "ice_cream", "computer_mouse"):
            with self.subTest(word=word):
                self.assertNotIn(word, self.entries)
        self.assertIn("mix", self.entries)  # spelled like a Roman numeral, but no number
        self.assertIn("twenty", self.entries)

    def test_every_word_is_plain_lower_case_with_a_description(self) -> None:
        for word, description in self.entries.items():
            self.assertRegex(word, r"^[a-z]+$")
            self.assertTrue(description.strip())


class OutputTest(unittest.TestCase):
    def test_the_file_is_the_dictionary_format_one_entry_a_line(self) -> None:
        text = to_json([("cat", "a pet"), ("dog", 'says "woof"')])
        self.assertEqual(text, '{"List":[\n{"Word":"cat","Description":"a pet"},\n'
                               '{"Word":"dog","Description":"says \\"woof\\""}\n]}\n')
        self.assertEqual(json.loads(text)["List"][1], {"Word": "dog", "Description": 'says "woof"'})

    def test_the_command_writes_the_same_bytes_every_time(self) -> None:
        with tempfile.TemporaryDirectory() as tmp:
            outputs = []
            for name in ("a.json", "b.json"):
                out = os.path.join(tmp, name)
                args = ["--out", out, "--wordnet", TESTDATA, "--word-list", os.path.join(TESTDATA, "words.txt")]
                self.assertEqual(main(args), 0)
                with open(out, "rb") as f:
                    outputs.append(f.read())
            self.assertEqual(outputs[0], outputs[1])
            self.assertIn(b'"Word":"cats"', outputs[0])

    def test_a_missing_source_is_named_with_its_package(self) -> None:
        with tempfile.TemporaryDirectory() as tmp:
            with self.assertRaisesRegex(SourceError, "data.noun not found: install the Debian package wordnet-base"):
                read_wordnet(tmp)
            with self.assertRaisesRegex(SourceError, "words not found: install the Debian package"):
                read_word_list(os.path.join(tmp, "words"))
            self.assertEqual(main(["--out", os.path.join(tmp, "x.json"), "--wordnet", tmp]), 1)


if __name__ == "__main__":
    unittest.main()
