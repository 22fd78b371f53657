"""The bot plays many levels in a row headless (default 1,000), with the game's log on:

    python3 -m tools.soak [--levels 1000] [--wordrunner build/release/app/wordrunner]

Checks that resident memory stays flat (at most 5 MB more at the last level than at the 10th),
that the log holds no error line beyond the game's own expected ones, and that the run is at
least 800 times faster than real time (process start included). Prints the figures; exits 1
when a goal is missed.
"""
from __future__ import annotations

import argparse
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time

from tools import paths
from tools.soak import judge


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=int, default=1000)
    parser.add_argument("--wordrunner", default=os.path.join(paths.REPO_DIR, "build", "release", "app", "wordrunner"))
    parser.add_argument("--min-speed", type=float, default=judge.MIN_TIMES_REAL_TIME, help="times real time, at least")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="wr-soak-") as scratch:
        report_file = pathlib.Path(scratch) / "report.json"
        began = time.monotonic()
        run = subprocess.run([args.wordrunner, "--headless", "--autoplay", "--dev", "--levels", str(args.levels),
                              "--report", str(report_file)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall = time.monotonic() - began
        if run.returncode != 0 or not report_file.exists():
            print(f"soak: wordrunner ended with {run.returncode} and no report")
            return 1
        report = json.loads(report_file.read_text(encoding="utf-8"))
    f = judge.figures(report, wall)
    print(f"soak: {f.levels} levels, {f.game_seconds:.0f} game seconds in {f.wall_seconds:.1f} s "
          f"({f.times_real_time:.0f}x real time)")
    print(f"  resident memory: {f.resident_at_10:.1f} MB at level 10, {f.resident_at_end:.1f} MB at level {f.levels} "
          f"({f.growth:+.1f} MB)")
    print(f"  error lines: {f.error_lines} ({len(f.unexpected)} unexpected)")
    found = judge.problems(f, args.levels, args.min_speed)
    for p in found:
        print(f"  {p}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
