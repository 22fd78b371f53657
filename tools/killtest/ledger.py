"""What the save of a killed game may hold, from the transactions its journal recorded.

Every transaction the store was asked to take is in the journal (`wordrunner --save-journal`):
its values, then whether it committed. After a kill the file must hold the state of every
committed transaction, and at most the one transaction that was under way as well. Each
transaction must also be a move the game makes with coins (a pickup, a payout recorded as
pending, pending coins credited, a purchase that pays its price, the first-run gift, or no coins
at all); anything else loses coins or credits them twice.
"""
from __future__ import annotations

import dataclasses
import json
from typing import Optional, Union

Number = Union[int, float]
State = dict[str, Number]

COINS = "Coins"
PENDING = "Coins Pending"
PURCHASED = "Purchased Character"
FIRST_TIME = "First Time"
PICK_AMOUNT = 1  # every coin pickup of the levels (PickAmount)


@dataclasses.dataclass
class Transaction:
    values: State
    committed: Optional[bool]  # None: under way when the process died


def read_journal(text: str) -> list[Transaction]:
    """The transactions of a journal; a last line cut short by the kill is ignored."""
    out: list[Transaction] = []
    for line in text.splitlines():
        try:
            entry = json.loads(line)
        except json.JSONDecodeError:
            break  # only the last line can be cut short
        if "saving" in entry:
            out.append(Transaction(dict(entry["saving"]), None))
        elif "saved" in entry and out and out[-1].committed is None:
            out[-1].committed = bool(entry["saved"])
    return out


def apply(state: State, t: Transaction) -> State:
    after = dict(state)
    after.update(t.values)
    return after


def kind(before: State, t: Transaction, prices: list[int]) -> tuple[str, str]:
    """What the transaction does with coins: (kind, "") or ("", the problem)."""
    after = apply(before, t)
    coins = after.get(COINS, 0) - before.get(COINS, 0)
    pending = after.get(PENDING, 0) - before.get(PENDING, 0)
    bought = [k for k in t.values if k.startswith(PURCHASED) and t.values[k] == 1 and before.get(k, 0) != 1]
    if FIRST_TIME in t.values and before.get(FIRST_TIME, 0) != 1:
        return "gift", ""
    if bought:
        index = int(bought[0][len(PURCHASED):])
        price = prices[index] if 0 <= index < len(prices) else None
        if len(bought) == 1 and pending == 0 and price is not None and coins == -price:
            return "purchase", ""
        return "", f"a purchase of {bought} that does not pay its price: coins {coins:+}, pending {pending:+}"
    if coins == 0 and pending == 0:
        return "other", ""
    if pending == 0 and coins == PICK_AMOUNT:
        return "pickup", ""
    if coins == 0 and pending > 0:
        return "payout", ""
    if coins > 0 and coins == -pending:
        return "credit", ""
    what = "coins lost" if coins + pending < 0 else "coins credited twice"
    return "", f"{what}: coins {coins:+}, pending {pending:+} in {t.values}"


@dataclasses.dataclass
class Verdict:
    problems: list[str]
    kinds: list[str]          # of the committed transactions, and of the one under way if it was kept
    under_way: Optional[str]  # the kind of the transaction under way at the kill, if any
    kept: bool                # whether the file kept the transaction under way


def judge(before: State, journal: list[Transaction], found: State, prices: list[int]) -> Verdict:
    """Checks what a killed game's file holds against what it started from and its journal."""
    problems: list[str] = []
    kinds: list[str] = []
    state = dict(before)
    under_way: Optional[Transaction] = None
    for t in journal:
        if t.committed is None:
            under_way = t
            continue
        if not t.committed:
            continue
        k, problem = kind(state, t, prices)
        if problem:
            problems.append(problem)
        kinds.append(k)
        state = apply(state, t)
    if found == state:
        return Verdict(problems, kinds, kind(state, under_way, prices)[0] if under_way else None, False)
    if under_way and found == apply(state, under_way):
        k, problem = kind(state, under_way, prices)
        if problem:
            problems.append(problem)
        kinds.append(k)
        return Verdict(problems, kinds, k, True)
    lost = {key: value for key, value in state.items() if found.get(key) != value}
    extra = {key: value for key, value in found.items() if key not in state}
    problems.append(f"the file is not what was committed: committed {lost}, found "
                    f"{ {key: found.get(key) for key in lost} }, unexpected {extra}")
    return Verdict(problems, kinds, None, False)
