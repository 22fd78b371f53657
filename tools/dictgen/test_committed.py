"""The committed Assets/Resources/Words_Dictionary.json is what the generator makes from the
installed sources: run with `python3 -m unittest tools.dictgen.test_committed` from the
repository root (after `python3 -m tools.dictgen` when the sources or the rules change)."""
from __future__ import annotations

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COMMITTED = os.path.join(ROOT, "Assets", "Resources", "Words_Dictionary.json")


def first_difference(a: list[str], b: list[str]) -> str:
    for number, (x, y) in enumerate(zip(a, b), 1):
        if x != y:
            return f"line {number}: committed {x.strip()!r}, generated {y.strip()!r}"
    return f"the committed file has {len(a)} lines, the generated one {len(b)}"


class CommittedDictionaryTest(unittest.TestCase):
    def test_regenerating_gives_the_committed_file(self) -> None:
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "Words_Dictionary.json")
            run = subprocess.run([sys.executable, "-m", "tools.dictgen", "--out", out], cwd=ROOT,
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(COMMITTED, encoding="ascii") as f:
                committed = f.readlines()
            with open(out, encoding="ascii") as f:
                generated = f.readlines()
        if committed != generated:
            self.fail("Assets/Resources/Words_Dictionary.json is not what python3 -m tools.dictgen makes: "
                      + first_difference(committed, generated))


if __name__ == "__main__":
    unittest.main()
