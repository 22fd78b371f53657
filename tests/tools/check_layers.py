#!/usr/bin/env python3
"""Checks the includes of every source against the layer table of docs/architecture.md.

    python3 tests/tools/check_layers.py [--root DIR]

The table lies between the markers "<!-- layers -->" and "<!-- /layers -->": one row per folder,
its first cell the folder, its second the folders it may include besides itself (backticked,
comma-separated; "-" for none). A quoted include is owned by the longest folder of the table that
prefixes it. Game folders may not include SDL, OpenGL, SQLite or the JSON library directly.
Prints one line per wrong include (file, line, what, and the rule) and exits 1 if there is any.
"""
from __future__ import annotations

import argparse
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
ENGINE_ONLY = re.compile(r"^(SDL|GL/|GLES|epoxy/|sqlite3|nlohmann/)")


def read_table(doc: pathlib.Path) -> dict[str, set[str]]:
    text = doc.read_text(encoding="utf-8")
    start, end = text.find("<!-- layers -->"), text.find("<!-- /layers -->")
    if start < 0 or end < start:
        raise SystemExit(f"{doc}: no layer table between <!-- layers --> and <!-- /layers -->")
    table: dict[str, set[str]] = {}
    for line in text[start:end].splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 2 or not cells[0].startswith("`"):
            continue
        folder = cells[0].strip("`").rstrip("/")
        allowed = {c.strip().strip("`").rstrip("/") for c in cells[1].split(",") if c.strip() not in ("", "-")}
        table[folder] = allowed
    if not table:
        raise SystemExit(f"{doc}: the layer table has no rows")
    return table


def owner(path: str, folders: list[str]) -> str | None:
    for folder in folders:  # longest first
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


def check(root: pathlib.Path) -> list[str]:
    table = read_table(root / "docs" / "architecture.md")
    folders = sorted(table, key=len, reverse=True)
    game = {f for f in table if not (f.startswith("platform") or f.startswith("app"))}
    problems: list[str] = []
    sources: set[pathlib.Path] = set()
    for folder in table:
        base = root / folder
        if not base.is_dir():
            problems.append(f"docs/architecture.md: layer table names {folder}/, which does not exist")
            continue
        sources.update(p for p in base.rglob("*") if p.suffix in SOURCE_SUFFIXES)
    for source in sorted(sources):
        rel = source.relative_to(root).as_posix()
        here = owner(rel, folders)
        if here is None:
            continue
        for number, line in enumerate(source.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, target = m.groups()
            if kind == "<":
                if here in game and ENGINE_ONLY.match(target):
                    problems.append(f"{rel}:{number}: includes <{target}>: game code reaches it only through platform/")
                continue
            there = owner(target, folders)
            if there is None:
                problems.append(f"{rel}:{number}: includes \"{target}\", which belongs to no folder of the layer table")
            elif there != here and not any(there == a or there.startswith(a + "/") for a in table[here]):
                problems.append(f"{rel}:{number}: includes \"{target}\": {here}/ may not include {there}/ "
                                f"(it may include {', '.join(sorted(table[here])) or 'nothing else'})")
    return problems


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[2])
    args = parser.parse_args()
    problems = check(args.root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layer table of docs/architecture.md")
        return 1
    print("every include follows the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
