"""Where the repository's committed content lives, found from this file's place in the tree.

The generators write under `ASSETS_DIR` unless they are given another folder (`--out DIR`).
"""
import os

REPO_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS_DIR = os.path.join(REPO_DIR, "Assets")
