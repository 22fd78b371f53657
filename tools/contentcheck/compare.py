"""Compares a freshly generated content tree with the committed one.

`compare_trees(generated, committed, generator)` returns the differences, sorted by path:
  changed        both have the file, with different bytes (text files carry a short diff)
  not committed  generated, but missing from the committed tree
  stale          committed in a path the generator owns, but no longer generated
  outside        generated outside every path the generator owns (its entry in generators.py
                 needs the path, or the generator writes where it should not)
Committed files outside the generator's paths that it does not write are none of its business.
"""
import difflib
import os
from dataclasses import dataclass

from tools.contentcheck.generators import Generator

CHANGED, NOT_COMMITTED, STALE, OUTSIDE = "changed", "not committed", "stale", "outside"
DIFF_LINES = 12   # lines of a text diff shown per changed file


@dataclass(frozen=True)
class Difference:
    kind: str
    path: str          # relative to the content root, "/" between folders
    detail: str = ""   # for a changed text file: the first lines of a unified diff


def files_under(root: str) -> set[str]:
    """Every file below root, as paths relative to it with "/" between folders."""
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), root)
            found.add(rel.replace(os.sep, "/"))
    return found


def _read(root: str, path: str) -> bytes:
    with open(os.path.join(root, *path.split("/")), "rb") as f:
        return f.read()


def text_diff(old: bytes, new: bytes, path: str) -> str:
    """The first DIFF_LINES lines of a unified diff from old to new, or "" when either is not text."""
    try:
        old_lines = old.decode("utf-8").splitlines()
        new_lines = new.decode("utf-8").splitlines()
    except UnicodeDecodeError:
        return ""
    lines = list(difflib.unified_diff(old_lines, new_lines, "committed/" + path, "generated/" + path,
                                      n=0, lineterm=""))
    shown = lines[:DIFF_LINES]
    if len(lines) > DIFF_LINES:
        shown.append(f"... ({len(lines) - DIFF_LINES} more diff lines)")
    return "\n".join(shown)


def compare_trees(generated: str, committed: str, generator: Generator) -> list[Difference]:
    made = files_under(generated)
    kept = {p for p in files_under(committed) if generator.owns_path(p) or p in made}
    out = []
    for path in sorted(made | kept):
        if path not in kept:
            out.append(Difference(NOT_COMMITTED, path))
        elif path not in made:
            out.append(Difference(STALE, path))
        else:
            new, old = _read(generated, path), _read(committed, path)
            if new != old:
                out.append(Difference(CHANGED, path, text_diff(old, new, path)))
        if path in made and not generator.owns_path(path):
            out.append(Difference(OUTSIDE, path))
    return out
