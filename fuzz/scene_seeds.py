#!/usr/bin/env python3
"""Writes the scene fuzz target's seeds from the real content: every scene and template file of
Assets small enough, and, for the larger ones, each object tree in them (a root, or a child
with its subtree) that is small enough, as a scene file of its own.

    python3 fuzz/scene_seeds.py ASSETS OUT [--max-bytes N]

Small inputs keep the fuzzer fast; trees cut out of a file keep the real content's components,
fields and values (references to objects outside a cut tree make a refused file, which is a seed
too).
"""
from __future__ import annotations

import argparse
import json
import pathlib
from typing import Any, Iterator


def trees(obj: dict[str, Any]) -> Iterator[dict[str, Any]]:
    yield obj
    for child in obj.get("children", []):
        if isinstance(child, dict):
            yield from trees(child)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("assets", type=pathlib.Path)
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--max-bytes", type=int, default=8192)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for old in args.out.glob("*.json"):
        old.unlink()
    files = sorted(args.assets.glob("Scenes/*.json"))
    for folder in ("Levels", "Prefabs", "Effects"):
        files += sorted((args.assets / "Resources" / folder).glob("*.json"))
    written = 0
    for path in files:
        text = path.read_text(encoding="utf-8")
        stem = f"{path.parent.name}-{path.stem}"
        if len(text.encode()) <= args.max_bytes:
            (args.out / f"{stem}.json").write_text(text, encoding="utf-8")
            written += 1
            continue
        doc = json.loads(text)
        seen: set[str] = set()
        for root in doc.get("objects", []):
            for n, tree in enumerate(trees(root)):
                part = json.dumps({"format": 1, "objects": [tree]}, indent=1)
                if len(part.encode()) > args.max_bytes or part in seen:
                    continue
                seen.add(part)
                (args.out / f"{stem}-{written}-{n}.json").write_text(part, encoding="utf-8")
                written += 1
    print(f"{written} scene seeds in {args.out}")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
