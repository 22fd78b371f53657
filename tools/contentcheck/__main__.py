"""Regenerates content into a temporary folder and compares it with the committed Assets.

    python3 -m tools.contentcheck                  # every generator: scenes, levels, sounds
    python3 -m tools.contentcheck scenes levels    # only these
    python3 -m tools.contentcheck --keep /tmp/c    # generate into /tmp/c/<name> (replaced) and keep it

Exits 0 when every generated file equals the committed one; otherwise 1, listing each file that
differs, with the command that regenerates it. Run it from anywhere; the generators run from the
repository root.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from typing import Optional

from tools.contentcheck.compare import CHANGED, NOT_COMMITTED, OUTSIDE, STALE, Difference, compare_trees
from tools.contentcheck.generators import GENERATORS, Generator, generator_named
from tools.paths import ASSETS_DIR, REPO_DIR


def shown_path(path: str) -> str:
    """path relative to the repository when it lies inside it, else as it is."""
    rel = os.path.relpath(os.path.abspath(path), REPO_DIR)
    return path if rel.startswith("..") else rel


def run_generator(generator: Generator, out: str) -> Optional[str]:
    """Runs the generator into out; returns None on success, else what it printed."""
    proc = subprocess.run([sys.executable, "-m", generator.module, "--out", out], cwd=REPO_DIR,
                          capture_output=True, text=True)
    if proc.returncode == 0:
        return None
    return f"{generator.command} --out {out} failed (exit code {proc.returncode}):\n{proc.stdout}{proc.stderr}"


def describe(diff: Difference, assets: str) -> str:
    where = f"{shown_path(assets)}/{diff.path}"
    text = {
        CHANGED: f"  changed:        {where}",
        NOT_COMMITTED: f"  not committed:  {where} (generated, but missing)",
        STALE: f"  stale:          {where} (committed, but no longer generated)",
        OUTSIDE: f"  outside:        {diff.path} (written outside the paths the generator owns)",
    }[diff.kind]
    if diff.detail:
        text += "\n" + "\n".join("      " + line for line in diff.detail.splitlines())
    return text


def advice(generator: Generator, diffs: list[Difference], assets: str) -> list[str]:
    kinds = {d.kind for d in diffs}
    lines = []
    if kinds & {CHANGED, NOT_COMMITTED, STALE}:
        command = generator.command
        if os.path.abspath(assets) != os.path.abspath(ASSETS_DIR):
            command += f" --out {assets}"
        lines.append(f"  regenerate from the repository root with:  {command}")
        lines.append("  then review and commit the changed files"
                     + (" (and git rm the stale ones, which the generator does not delete)" if STALE in kinds else ""))
    if OUTSIDE in kinds:
        lines.append(f"  add the paths it writes to '{generator.name}' in tools/contentcheck/generators.py, "
                     "or make the generator write only where it should")
    return lines


def check(generator: Generator, assets: str, out: str, kept: bool) -> bool:
    failure = run_generator(generator, out)
    if failure is not None:
        print(f"{generator.name}: FAILED to generate\n{failure}")
        return False
    diffs = compare_trees(out, assets, generator)
    if not diffs:
        print(f"{generator.name}: the committed files match what {generator.command} generates")
        return True
    where = f" (kept in {out})" if kept else ""
    print(f"{generator.name}: {len(diffs)} files differ from what {generator.command} generates{where}:")
    for d in diffs:
        print(describe(d, assets))
    print("\n".join(advice(generator, diffs, assets)))
    return False


def main(argv: Optional[list[str]] = None) -> int:
    parser = argparse.ArgumentParser(prog="python3 -m tools.contentcheck",
                                     description="Checks that the committed content is what the generators make.")
    parser.add_argument("generators", nargs="*", metavar="NAME",
                        help="which generators: " + ", ".join(g.name for g in GENERATORS) + " (default: all)")
    parser.add_argument("--assets", default=ASSETS_DIR, metavar="DIR",
                        help="the committed content root to compare with (default: the repository's Assets)")
    parser.add_argument("--keep", metavar="DIR", help="generate into DIR/<name>, replacing it, and keep it (default: a temporary folder)")
    args = parser.parse_args(argv)
    try:
        chosen = [generator_named(n) for n in args.generators] or list(GENERATORS)
    except KeyError as e:
        parser.error(str(e.args[0]))
    if not os.path.isdir(args.assets):
        parser.error(f"no content folder at {args.assets}")
    ok = True
    for generator in chosen:
        if args.keep:
            out = os.path.join(args.keep, generator.name)
            shutil.rmtree(out, ignore_errors=True)
            os.makedirs(out)
            ok = check(generator, args.assets, out, kept=True) and ok
        else:
            with tempfile.TemporaryDirectory(prefix=f"content-{generator.name}-") as out:
                ok = check(generator, args.assets, out, kept=False) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
