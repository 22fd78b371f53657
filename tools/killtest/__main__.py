"""Kills the game with SIGKILL at random moments while the bot plays, collects coins, is paid
its rewards and buys characters, and checks the save after every kill:

    python3 -m tools.killtest [--kills 1000] [--wordrunner build/release/app/wordrunner]

After each kill the store must pass SQLite's integrity check and hold exactly what the journal
says was committed (and at most the transaction under way), every transaction being a move the
game makes with coins (tools/killtest/ledger.py). A player starts with 400 coins and lives for
--kills-per-player kills, then a new one starts, so that purchases keep happening. Prints the
figures; exits 1 on any problem.
"""
from __future__ import annotations

import argparse
import collections
import json
import os
import pathlib
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

from tools import paths
from tools.killtest import ledger

START_COINS = 400


def prices(assets: pathlib.Path) -> list[int]:
    """The characters' prices, as the gameplay scene gives them to its GameManager."""
    scene = json.loads((assets / "Scenes" / "Gameplay.json").read_text(encoding="utf-8"))
    pending = list(scene["objects"])
    while pending:
        obj = pending.pop()
        for component in obj.get("components", []):
            if component.get("type") == "GameManager" and "CharacterCoinsPrice" in component:
                return [int(p) for p in component["CharacterCoinsPrice"]]
        pending.extend(obj.get("children", []))
    raise SystemExit("killtest: no CharacterCoinsPrice in Assets/Scenes/Gameplay.json")


def read_store(file: pathlib.Path) -> tuple[str, ledger.State]:
    """SQLite's integrity check of the store, and its numeric entries."""
    db = sqlite3.connect(file)
    try:
        check = "; ".join(row[0] for row in db.execute("PRAGMA integrity_check"))
        rows = db.execute("SELECT key, value FROM prefs").fetchall()
    finally:
        db.close()
    return check, {k: v for k, v in rows if isinstance(v, (int, float))}


def new_player(wordrunner: str, data: pathlib.Path) -> None:
    data.mkdir(parents=True)
    subprocess.run([wordrunner, "--headless", "--frames", "0", "--set-pref", f"Coins={START_COINS}",
                    "--data-dir", str(data)], check=True, stdout=subprocess.DEVNULL)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--kills-per-player", type=int, default=40)
    parser.add_argument("--wordrunner", default=os.path.join(paths.REPO_DIR, "build", "release", "app", "wordrunner"))
    parser.add_argument("--min-delay", type=float, default=0.05, help="seconds of play before a kill, at least")
    parser.add_argument("--max-delay", type=float, default=1.5, help="seconds of play before a kill, at most")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", type=pathlib.Path, help="folder to copy the save, its state before and the journal of a failed kill into")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    price_list = prices(pathlib.Path(paths.ASSETS_DIR))
    problems: list[str] = []
    kinds: collections.Counter[str] = collections.Counter()
    under_way: collections.Counter[str] = collections.Counter()
    kept = corrupt = ended_early = 0
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="wr-killtest-") as scratch:
        root = pathlib.Path(scratch)
        data = root / "player"
        before: ledger.State = {}
        for kill in range(args.kills):
            if kill % args.kills_per_player == 0:
                data = root / f"player{kill // args.kills_per_player}"
                new_player(args.wordrunner, data)
                before = read_store(data / "prefs.db")[1]
            journal_file = root / "journal.jsonl"
            journal_file.write_bytes(b"")  # a run killed before it opens its journal leaves it empty
            snapshot = root / "snapshot"
            if args.keep:
                shutil.rmtree(snapshot, ignore_errors=True)
                shutil.copytree(data, snapshot)
            with open(root / "stderr.txt", "wb") as stderr:
                child = subprocess.Popen([args.wordrunner, "--headless", "--autoplay", "--levels", "1000000",
                                          "--buy-characters", "--data-dir", str(data),
                                          "--seed", str(rng.randrange(1 << 30)), "--save-journal", str(journal_file)],
                                         stdout=subprocess.DEVNULL, stderr=stderr)
                time.sleep(rng.uniform(args.min_delay, args.max_delay))
                if child.poll() is None:
                    child.send_signal(signal.SIGKILL)
                else:
                    ended_early += 1
                child.wait()
            journal = ledger.read_journal(journal_file.read_text(encoding="utf-8", errors="replace"))
            check, found = read_store(data / "prefs.db")
            if check != "ok":
                corrupt += 1
                problems.append(f"kill {kill}: integrity check: {check}")
            verdict = ledger.judge(before, journal, found, price_list)
            problems += [f"kill {kill}: {p}" for p in verdict.problems]
            if args.keep and (verdict.problems or check != "ok"):
                kept_at = args.keep / f"kill{kill}"
                shutil.copytree(data, kept_at / "data")
                shutil.copy(journal_file, kept_at / "journal.jsonl")
                (kept_at / "before.json").write_text(json.dumps(before, indent=1), encoding="utf-8")
                shutil.copytree(snapshot, kept_at / "data-before")
                shutil.copy(root / "stderr.txt", kept_at / "stderr.txt")
            kinds.update(verdict.kinds)
            if verdict.under_way:
                under_way[verdict.under_way] += 1
                kept += verdict.kept
            before = found
    seconds = time.monotonic() - started
    print(f"killtest: {args.kills} kills in {seconds:.0f} s, {corrupt} corrupt stores, {len(problems)} problems")
    print(f"  committed transactions checked: {sum(kinds.values())} ({dict(sorted(kinds.items()))})")
    print(f"  kills with a transaction under way: {sum(under_way.values())} ({dict(sorted(under_way.items()))}), "
          f"kept by the file: {kept}")
    if ended_early:
        print(f"  runs that ended before their kill: {ended_early}")
    for p in problems[:20]:
        print(f"  {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
