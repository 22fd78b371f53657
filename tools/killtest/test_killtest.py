"""The kill test's checks find a lost coin, a doubled credit, a purchase half made and a
transaction torn by the kill, and pass what the game really does."""
from __future__ import annotations

import unittest

from tools.killtest import ledger

PRICES = [0, 0, 150, 300]
START: ledger.State = {"Coins": 400, "Coins Pending": 0}


def t(values: ledger.State, committed: bool | None = True) -> ledger.Transaction:
    return ledger.Transaction(dict(values), committed)


class Judge(unittest.TestCase):
    def test_a_run_of_the_games_own_moves_passes(self) -> None:
        journal = [
            t({"Coins": 401}),                                         # a pickup
            t({"Coins Pending": 31}),                                  # the reward recorded
            t({"Coins": 402, "Coins Pending": 30}),                    # an icon lands
            t({"Coins": 252, "Purchased Character2": 1}),              # a purchase
            t({"Selected Character": 2}),
            t({"Coins": 253}, committed=False),                        # refused: not in the file
            t({"Coins": 282, "Coins Pending": 0}, committed=None),     # under way at the kill
        ]
        state: ledger.State = {"Coins": 252, "Coins Pending": 30, "Purchased Character2": 1, "Selected Character": 2}
        finished: ledger.State = {**state, "Coins": 282, "Coins Pending": 0}
        for found, kept in [(state, False), (finished, True)]:
            verdict = ledger.judge(START, journal, found, PRICES)
            self.assertEqual(verdict.problems, [])
            self.assertEqual(verdict.kept, kept)
            self.assertEqual(verdict.under_way, "credit")

    def test_faults_are_found(self) -> None:
        cases: list[tuple[str, list[ledger.Transaction], ledger.State, str]] = [
            ("a committed pickup missing", [t({"Coins": 401})], START, "not what was committed"),
            ("a credit counted twice", [t({"Coins Pending": 10}), t({"Coins": 420, "Coins Pending": 0})],
             {"Coins": 420, "Coins Pending": 0}, "credited twice"),
            ("a purchase that does not pay", [t({"Purchased Character3": 1})],
             {"Coins": 400, "Coins Pending": 0, "Purchased Character3": 1}, "does not pay its price"),
            ("coins paid for nothing", [t({"Coins": 100})], {"Coins": 100, "Coins Pending": 0}, "coins lost"),
            ("a transaction torn by the kill", [t({"Coins": 410, "Coins Pending": -10}, committed=None)],
             {"Coins": 410, "Coins Pending": 0}, "not what was committed"),
        ]
        for name, journal, found, problem in cases:
            with self.subTest(name):
                problems = ledger.judge(START, journal, found, PRICES).problems
                self.assertTrue(any(problem in p for p in problems), problems)


class Journal(unittest.TestCase):
    def test_lines_cut_short_by_the_kill_are_left_out(self) -> None:
        text = '{"saving":{"Coins":5}}\n{"saved": true}\n{"saving":{"Coins":6}}\n{"sav'
        journal = ledger.read_journal(text)
        self.assertEqual([(j.values, j.committed) for j in journal], [({"Coins": 5}, True), ({"Coins": 6}, None)])


if __name__ == "__main__":
    unittest.main()
