"""The soak's judge finds growing memory, a foreign error line, a short run and a slow one."""
from __future__ import annotations

import unittest
from typing import Any

from tools.soak import judge


def report(levels: int, last_mb: float, errors: list[str], game_seconds: float = 100000.0) -> dict[str, Any]:
    return {"gameTime": game_seconds,
            "levels": [{"residentMB": 30.0 if i < levels - 1 else last_mb} for i in range(levels)],
            "log": [{"level": "error", "text": e} for e in errors] + [{"level": "info", "text": "InitCalled"}]}


class Judge(unittest.TestCase):
    def test_a_good_run_passes(self) -> None:
        f = judge.figures(report(1000, 33.0, ["Letter Count : 8"]), wall_seconds=100.0)
        self.assertEqual(judge.problems(f, 1000), [])

    def test_each_missed_goal_is_named(self) -> None:
        cases = [
            ("memory", report(1000, 36.0, []), 100.0, "resident memory grew 6.0 MB"),
            ("error", report(1000, 30.0, ["template \"Levels/Level9\" not found"]), 100.0, "unexpected error line"),
            ("short", report(500, 30.0, []), 100.0, "played 500 of 1000"),
            ("slow", report(1000, 30.0, []), 200.0, "500x real time"),
        ]
        for name, r, wall, problem in cases:
            with self.subTest(name):
                found = judge.problems(judge.figures(r, wall), 1000)
                self.assertTrue(any(problem in p for p in found), found)


if __name__ == "__main__":
    unittest.main()
