"""The content check finds every kind of drift between generated and committed content, and says
which files and how to regenerate them.

    python3 -m unittest tools.contentcheck.test_contentcheck     (from the repository root)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from tools.contentcheck.compare import CHANGED, NOT_COMMITTED, OUTSIDE, STALE, compare_trees
from tools.contentcheck.generators import Generator
from tools.paths import ASSETS_DIR, REPO_DIR

Tree = dict[str, bytes]

# Owns a folder and, separately, a single file in a folder it does not own.
GENERATOR = Generator("demo", "tools.demo", ("Materials", "Scenes/Main.json"))

MATERIALS = {"Materials/A.json": b'{"a": 1}\n', "Materials/B.json": b'{"b": 2}\n'}
SCENE = {"Scenes/Main.json": b"line 1\nline 2\n"}
HAND_MADE = {"Scenes/Hand.json": b"{}\n", "Settings/Game.json": b"{}\n"}

CASES: list[tuple[str, Tree, Tree, list[tuple[str, str]]]] = [
    # (what, generated, committed, expected (kind, path) in path order)
    ("identical trees", {**MATERIALS, **SCENE}, {**MATERIALS, **SCENE}, []),
    ("hand-made files outside the owned paths are left alone",
     {**MATERIALS, **SCENE}, {**MATERIALS, **SCENE, **HAND_MADE}, []),
    ("one byte changed", {**MATERIALS, "Materials/B.json": b'{"b": 3}\n'}, MATERIALS,
     [(CHANGED, "Materials/B.json")]),
    ("a generated file is not committed", {**MATERIALS, **SCENE}, MATERIALS,
     [(NOT_COMMITTED, "Scenes/Main.json")]),
    ("an owned file is no longer generated", {"Materials/A.json": MATERIALS["Materials/A.json"]}, MATERIALS,
     [(STALE, "Materials/B.json")]),
    ("an owned single file is no longer generated", MATERIALS, {**MATERIALS, **SCENE},
     [(STALE, "Scenes/Main.json")]),
    ("a nested file in an owned folder counts as owned", MATERIALS, {**MATERIALS, "Materials/Old/C.json": b"{}"},
     [(STALE, "Materials/Old/C.json")]),
    ("a folder name that only starts like an owned one is not owned", MATERIALS,
     {**MATERIALS, "MaterialsOld/C.json": b"{}"}, []),
    ("a file written outside the owned paths", {**MATERIALS, "Sounds/x.wav": b"RIFF"}, MATERIALS,
     [(NOT_COMMITTED, "Sounds/x.wav"), (OUTSIDE, "Sounds/x.wav")]),
    ("a changed file outside the owned paths is still compared", {**MATERIALS, "Sounds/x.wav": b"RIFF"},
     {**MATERIALS, "Sounds/x.wav": b"RIFX"}, [(CHANGED, "Sounds/x.wav"), (OUTSIDE, "Sounds/x.wav")]),
]


def write_tree(root: str, files: Tree) -> None:
    for path, data in files.items():
        full = os.path.join(root, *path.split("/"))
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)


class CompareTreesTest(unittest.TestCase):
    def test_cases(self) -> None:
        for what, generated, committed, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as made, tempfile.TemporaryDirectory() as kept:
                write_tree(made, generated)
                write_tree(kept, committed)
                found = [(d.kind, d.path) for d in compare_trees(made, kept, GENERATOR)]
                self.assertEqual(found, expected)

    def test_a_changed_text_file_shows_the_changed_lines_and_a_binary_one_does_not(self) -> None:
        with tempfile.TemporaryDirectory() as made, tempfile.TemporaryDirectory() as kept:
            write_tree(made, {"Scenes/Main.json": b"line 1\nline two\n", "Materials/x.wav": b"\xff\xfe\x00"})
            write_tree(kept, {"Scenes/Main.json": b"line 1\nline 2\n", "Materials/x.wav": b"\xff\xfe\x01"})
            diffs = {d.path: d for d in compare_trees(made, kept, GENERATOR)}
        self.assertIn("-line 2", diffs["Scenes/Main.json"].detail)
        self.assertIn("+line two", diffs["Scenes/Main.json"].detail)
        self.assertNotIn("line 1", diffs["Scenes/Main.json"].detail)
        self.assertEqual(diffs["Materials/x.wav"].kind, CHANGED)
        self.assertEqual(diffs["Materials/x.wav"].detail, "")


class ContentCheckCommandTest(unittest.TestCase):
    """The command, against a copy of the committed Assets with drift of every kind put in."""

    def run_check(self, *args: str) -> subprocess.CompletedProcess[str]:
        return subprocess.run([sys.executable, "-m", "tools.contentcheck", *args], cwd=REPO_DIR,
                              capture_output=True, text=True)

    def test_drift_in_a_copy_of_the_assets_is_listed_with_the_command_that_fixes_it(self) -> None:
        with tempfile.TemporaryDirectory() as tmp:
            assets = os.path.join(tmp, "Assets")
            shutil.copytree(ASSETS_DIR, assets)
            track = os.path.join(assets, "Materials", "TrackGround.json")
            with open(track, encoding="utf-8") as f:
                text = f.read()
            with open(track, "w", encoding="utf-8") as f:
                f.write(text.replace('"shader": "Lit"', '"shader": "Unlit"'))
            os.remove(os.path.join(assets, "Resources", "Animations", "Hurdle.json"))
            write_tree(assets, {"Materials/Retired.json": b"{}\n"})

            result = self.run_check("scenes", "--assets", assets)

        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        out = result.stdout
        self.assertIn("scenes: 3 files differ", out)
        self.assertRegex(out, r"changed: +\S*Materials/TrackGround\.json")
        self.assertIn('-{"shader": "Unlit"', out)
        self.assertRegex(out, r"not committed: +\S*Resources/Animations/Hurdle\.json")
        self.assertRegex(out, r"stale: +\S*Materials/Retired\.json")
        self.assertIn("python3 -m tools.scenegen --out " + assets, out)
        self.assertNotIn("levels:", out)   # only the scenes were asked for

    def test_an_unknown_generator_is_a_usage_error_naming_the_known_ones(self) -> None:
        result = self.run_check("scene")
        self.assertEqual(result.returncode, 2)
        self.assertIn("no content generator 'scene' (known: scenes, levels, sounds)", result.stderr)


if __name__ == "__main__":
    unittest.main()
