#!/usr/bin/env python3
"""Regenerates every piece of content made by this tool and by tools/levelgen: materials,
animation controllers, the gameplay and loading scenes with their templates, and the levels."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import animations  # noqa: E402
import gameplay  # noqa: E402
import loading  # noqa: E402
import materials  # noqa: E402


def main():
    print(f"{len(materials.build())} materials")
    print(f"{len(animations.build())} animation controllers")
    for path in gameplay.write():
        print("wrote", os.path.relpath(path))
    print("wrote", os.path.relpath(loading.write()))
    return subprocess.call([sys.executable, os.path.join(HERE, "..", "levelgen", "levelgen.py")])


if __name__ == "__main__":
    sys.exit(main())
