"""Builds the level templates <out>/Resources/Levels/LevelN.json from levels/levelN.txt.

    python3 -m tools.levelgen                 # every level, into the repository's Assets
    python3 -m tools.levelgen 3 5             # only these
    python3 -m tools.levelgen --out /tmp/a    # into /tmp/a/Resources/Levels
    python3 -m tools.levelgen --check         # build nothing, only check the sources
    python3 -m tools.levelgen --plan 4        # print a hit-free route of level 4 as [[z, x], ...]

A level whose source is malformed, whose track cannot be passed, or whose letters do not spell
its hint word and several other real words is refused with a message naming file and line.
"""
import argparse
import json
import os
import sys
from typing import Optional

from tools.levelgen import props as P
from tools.levelgen.builder import LevelBuildError, LevelPlan, build_level, plan_level
from tools.levelgen.levelsource import LevelSource, LevelSourceError, parse
from tools.levelgen.route import RouteError
from tools.levelgen.words import SYSTEM_WORDS, WordError, load_game_dictionary, load_system_words
from tools.paths import ASSETS_DIR
from tools.scenegen.scenelib.objects import write_template

SOURCES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels")
DICTIONARY = os.path.join(ASSETS_DIR, "Resources", "Words_Dictionary.json")


def parse_args(argv: Optional[list[str]]) -> argparse.Namespace:
    ap = argparse.ArgumentParser(prog="python3 -m tools.levelgen",
                                 description="Builds the level templates from the lane maps in " + SOURCES_DIR)
    ap.add_argument("levels", nargs="*", metavar="N", help="level numbers (default: every levels/levelN.txt)")
    ap.add_argument("--check", action="store_true", help="check the sources, write nothing")
    ap.add_argument("--plan", action="store_true", help="print a hit-free route that takes many letters, as JSON")
    ap.add_argument("--out", default=ASSETS_DIR, metavar="DIR",
                    help="the content root to write into: DIR/Resources/Levels (default: the repository's Assets)")
    ap.add_argument("--words", default=SYSTEM_WORDS, metavar="FILE",
                    help=f"the system word list (default: {SYSTEM_WORDS})")
    ap.add_argument("--dictionary", default=DICTIONARY, metavar="FILE",
                    help="the game's dictionary the hint words must be in, once it is built "
                         "(default: the repository's Assets/Resources/Words_Dictionary.json)")
    args = ap.parse_args(argv)
    bad = [a for a in args.levels if not a.isdigit()]
    if bad:
        ap.error(f"a level number is a whole number, got '{bad[0]}'")
    return args


def level_numbers(given: list[str]) -> list[int]:
    if given:
        return [int(a) for a in given]
    files = os.listdir(SOURCES_DIR)
    return sorted(int(f[5:-4]) for f in files if f.startswith("level") and f.endswith(".txt") and f[5:-4].isdigit())


def summary(number: int, src: LevelSource, plan: LevelPlan) -> str:
    timing = f"timed {int(src.seconds)} s" if src.timer_on else "untimed"
    return (f"Level{number}: {src.tracks} tracks, {src.lanes} lanes, {timing}, letters {''.join(src.letters)} "
            f"({plan.taken} on one hit-free route), hint '{src.hint}', {len(plan.words)} words "
            f"(e.g. {', '.join(plan.words[:6])})")


def route_json(plan: LevelPlan) -> str:
    return json.dumps([[P.row_z(r % 12) + (r // 12) * P.SEGMENT_LENGTH, x * P.LANE_WIDTH] for r, x in plan.route])


def main(argv: Optional[list[str]] = None) -> int:
    args = parse_args(argv)
    try:
        system = load_system_words(args.words)
        game = load_game_dictionary(args.dictionary)
    except WordError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    if game is None:
        print(f"note: {args.dictionary} not built yet; words checked against the word list only", file=sys.stderr)
    failed = 0
    for n in level_numbers(args.levels):
        path = os.path.join(SOURCES_DIR, f"level{n}.txt")
        if not os.path.exists(path):
            print(f"error: level {n} has no source: {path} does not exist", file=sys.stderr)
            failed += 1
            continue
        try:
            src = parse(path)
            plan = plan_level(src, system, game)
            if args.plan:
                print(route_json(plan))
                continue
            if not args.check:
                write_template(os.path.join(args.out, "Resources", "Levels", f"Level{n}.json"), build_level(src, n))
            print(summary(n, src, plan))
        except (OSError, LevelSourceError, LevelBuildError, RouteError, WordError) as e:
            print(f"error: {e}", file=sys.stderr)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
