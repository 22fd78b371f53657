"""python3 -m tools.dictgen [--out FILE] [--wordnet DIR] [--word-list FILE ...]"""
from __future__ import annotations

import argparse
import os
import sys

from tools.dictgen.build import build, is_plain, read_word_list, to_json
from tools.dictgen.wordnet import SourceError, read_wordnet

DEFAULT_OUT = os.path.join("Assets", "Resources", "Words_Dictionary.json")
DEFAULT_WORDNET = "/usr/share/wordnet"
DEFAULT_WORD_LISTS = ["/usr/share/dict/american-english", "/usr/share/dict/american-english-large",
                      "/usr/share/dict/british-english"]


def parse_args(argv: list[str]) -> argparse.Namespace:
    p = argparse.ArgumentParser(prog="python3 -m tools.dictgen", description=__doc__)
    p.add_argument("--out", default=DEFAULT_OUT, help=f"the dictionary file to write (default {DEFAULT_OUT})")
    p.add_argument("--wordnet", default=DEFAULT_WORDNET, help="WordNet's dict folder (package wordnet-base)")
    p.add_argument("--word-list", action="append", dest="word_lists",
                   help="a word list whose words may be inflected forms (repeatable; default: "
                        + ", ".join(DEFAULT_WORD_LISTS) + ")")
    return p.parse_args(argv)


def main(argv: list[str]) -> int:
    args = parse_args(argv)
    try:
        wordnet = read_wordnet(args.wordnet, is_plain)
        word_list: set[str] = set()
        for path in args.word_lists or DEFAULT_WORD_LISTS:
            word_list |= read_word_list(path)
    except SourceError as e:
        print(f"dictgen: {e}", file=sys.stderr)
        return 1
    entries = build(wordnet, word_list)
    text = to_json(entries)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    print(f"dictgen: {len(entries)} words -> {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
