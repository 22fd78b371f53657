"""Checks that every level can be completed with real words:

    python3 -m tools.levelcheck                 # the committed levels and dictionary
    python3 -m tools.levelcheck --assets DIR --min-length 3

Prints one line a level (the letters, an example word of each length) and, for a level that
fails, what is missing; exits 1 when any level fails.
"""
import argparse
import glob
import os
import sys
from typing import Optional

from tools.levelcheck.check import LevelCheckError, check_level, load_dictionary, read_level
from tools.paths import ASSETS_DIR


def main(argv: Optional[list[str]] = None) -> int:
    parser = argparse.ArgumentParser(prog="python3 -m tools.levelcheck", description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=ASSETS_DIR, metavar="DIR")
    parser.add_argument("--min-length", type=int, default=3, metavar="N",
                        help="the shortest word the game accepts (MinWordLength; default 3)")
    args = parser.parse_args(argv)
    try:
        words = load_dictionary(os.path.join(args.assets, "Resources", "Words_Dictionary.json"))
        paths = sorted(glob.glob(os.path.join(args.assets, "Resources", "Levels", "Level*.json")))
        if not paths:
            raise LevelCheckError(f"{args.assets}/Resources/Levels: no level templates")
        failed = 0
        for path in paths:
            verdict = check_level(read_level(path), words, args.min_length)
            level = verdict.level
            examples = ", ".join(f"{n}: {w}" for n, w in sorted(verdict.examples.items()))
            print(f"{level.name}: {level.letters.upper()}, hint {level.hint}, {level.completers} completers; {examples}")
            for problem in verdict.problems:
                print(f"{path}: {problem}")
            failed += bool(verdict.problems)
    except LevelCheckError as e:
        print(f"levelcheck: {e}", file=sys.stderr)
        return 1
    if failed:
        print(f"{failed} level(s) cannot be completed with every word length", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
