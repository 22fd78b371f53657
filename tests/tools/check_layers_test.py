#!/usr/bin/env python3
"""The layer check itself: a tiny tree with a table, then planted includes it must catch."""
from __future__ import annotations

import pathlib
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
from check_layers import check  # noqa: E402  (run from this folder by CTest)

TABLE = """# Architecture
<!-- layers -->
| folder | may include |
|---|---|
| `game/` | `runner/`, `core/`, `platform/` |
| `runner/` | `core/`, `platform/` |
| `core/` | `platform/` |
| `platform/scene/` | - |
| `platform/` | `platform/scene/` |
<!-- /layers -->
"""


class LayerCheckTest(unittest.TestCase):
    def tree(self, files: dict[str, str]) -> pathlib.Path:
        root = pathlib.Path(tempfile.mkdtemp())
        (root / "docs").mkdir()
        (root / "docs" / "architecture.md").write_text(TABLE)
        for folder in ("game", "runner", "core", "platform/scene", "platform/physics"):
            (root / folder).mkdir(parents=True)
        for name, text in files.items():
            (root / name).write_text(text)
        return root

    def test_includes_down_the_table_pass(self) -> None:
        root = self.tree({
            "game/Conductor.cpp": '#include "runner/Runner.h"\n#include "core/Constants.h"\n#include <vector>\n',
            "runner/Runner.h": '#include "core/Constants.h"\n#include "platform/scene/Object.h"\n',
            "platform/physics/Body.cpp": '#include "platform/scene/Object.h"\n#include <sqlite3.h>\n',
        })
        self.assertEqual(check(root), [])

    def test_wrong_includes_are_named_with_file_and_line(self) -> None:
        cases = [
            ("runner/Hurdle.cpp", '#include "game/Conductor.h"\n', "runner/ may not include game/"),
            ("core/Constants.h", '\n#include "runner/Runner.h"\n', "core/Constants.h:2"),
            ("platform/scene/Object.cpp", '#include "platform/physics/Body.h"\n', "platform/scene/ may not include platform/"),
            ("runner/Sky.cpp", '#include <nlohmann/json.hpp>\n', "only through platform/"),
            ("game/Conductor.cpp", '#include "tests/support/TestWorld.h"\n', "belongs to no folder"),
        ]
        for name, text, expected in cases:
            with self.subTest(name=name):
                problems = check(self.tree({name: text}))
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(expected, problems[0])
                self.assertTrue(problems[0].startswith(name + ":"))


if __name__ == "__main__":
    unittest.main()
