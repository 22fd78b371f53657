"""Regenerates the gameplay content: materials, animation controllers, the Gameplay scene with its
templates (and the characters in it), the LoadingScene, the MainMenu, the CharacterSelection scene
and the Splash scene (the first), under a content root.

    python3 -m tools.scenegen                       # everything, into the repository's Assets
    python3 -m tools.scenegen gameplay loading      # only these parts
    python3 -m tools.scenegen --out /tmp/a          # into /tmp/a/Materials, /tmp/a/Scenes, ...

The levels are made by tools.levelgen, the sounds by tools.sfxgen.
"""
import argparse
import sys
from typing import Callable, Optional

from tools.paths import ASSETS_DIR
from tools.scenegen import animations, characterselection, gameplay, loading, mainmenu, materials, splash

PARTS: dict[str, Callable[[str], list[str]]] = {
    "materials": materials.write,
    "animations": animations.write,
    "gameplay": gameplay.write,
    "loading": loading.write,
    "mainmenu": mainmenu.write,
    "characterselection": characterselection.write,
    "splash": splash.write,
}


def main(argv: Optional[list[str]] = None) -> int:
    parser = argparse.ArgumentParser(prog="python3 -m tools.scenegen",
                                     description="Regenerates materials, animation controllers and scenes.")
    parser.add_argument("parts", nargs="*", metavar="PART",
                        help="what to write: " + ", ".join(PARTS) + " (default: all)")
    parser.add_argument("--out", default=ASSETS_DIR, metavar="DIR",
                        help="the content root to write into (default: the repository's Assets)")
    args = parser.parse_args(argv)
    unknown = [p for p in args.parts if p not in PARTS]
    if unknown:
        parser.error(f"unknown part '{unknown[0]}' (known: {', '.join(PARTS)})")
    for part in args.parts or list(PARTS):
        written = PARTS[part](args.out)
        print(f"{part}: {len(written)} files written under {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
