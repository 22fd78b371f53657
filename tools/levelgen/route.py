"""Checks that a careful player can run a level's whole track without a single hit.

The runner is followed row by row (2.5 m, about 0.31 s at running speed) in half-lane steps: per
row it can move half a lane sideways (about 3 m/s, an easy slide). Between two lanes it touches
both. A jump pad or boost ramp under it carries it over the next rows, where nothing hits it.
"""
from typing import Iterator

from tools.levelgen.levelsource import BLOCKING, LevelSource

State = tuple[int, int]     # (half-lane position, rows of flight left)

START_ROW = 4            # the runner starts 10 m into the first segment
CALM_ROWS = 9            # the first segment's first rows hold no hurdle: the runner has no letter yet
FLIGHT_ROWS = {"u": 4, "f": 6}   # rows passed in the air after the pad (kept short of the real flight)


class RouteError(Exception):
    pass


def _cell(src: LevelSource, global_row: int, lane: int) -> str:
    seg = src.segments[(global_row // 12) % len(src.segments)]
    return seg.rows[global_row % 12][1][lane]


def _lanes_at(pos: int) -> set[int]:
    return {pos // 2} if pos % 2 == 0 else {pos // 2, pos // 2 + 1}


def check_route(src: LevelSource) -> bool:
    first = src.segments[0]
    for n, row in first.rows[:CALM_ROWS]:
        if any(c in BLOCKING for c in row):
            raise RouteError(f"{src.path}:{n}: the first segment's first {CALM_ROWS} rows must be free of hurdles "
                             "and blockers: the runner starts there holding no letter")
    last_row = src.tracks * 12
    top = 2 * (src.lanes - 1)
    states = {(src.lanes - 1, 0)}          # (half-lane position, rows of flight left)
    for r in range(START_ROW, last_row):
        following: set[State] = set()
        for pos, air in states:
            for step in (-1, 0, 1):
                p = pos + step
                if not 0 <= p <= top:
                    continue
                lanes = _lanes_at(p)
                if air > 0:
                    following.add((p, air - 1))
                    continue
                cells = [_cell(src, r, ln) for ln in lanes]
                if any(c in BLOCKING for c in cells):
                    continue
                flight = max((FLIGHT_ROWS.get(c, 0) for c in cells), default=0)
                following.add((p, flight))
        if not following:
            seg = (r // 12) % len(src.segments)
            raise RouteError(f"{src.path}: no hit-free way through row {r % 12 + 1} of segment "
                             f"{src.segments[seg].name} ({r * 2.5:.0f} m along the track)")
        states = following
    return True


def best_route(src: LevelSource, letters: list[tuple[float, int]]) -> tuple[list[tuple[int, float]], int]:
    """A hit-free route that takes as many letters as it can: one half-lane position per row from
    the start row on. `letters` are (z, lane) places. Used to plan test runs."""
    wanted = {(int(z // 2.5), lane) for z, lane in letters}
    last_row = src.tracks * 12
    top = 2 * (src.lanes - 1)
    start: State = (src.lanes - 1, 0)
    best: dict[State, tuple[int, State]] = {start: (0, start)}   # state -> (letters taken, previous state)
    history = []
    for r in range(START_ROW, last_row):
        following: dict[State, tuple[int, State]] = {}
        for (pos, air), (score, _) in best.items():
            for step in (0, -1, 1):
                p = pos + step
                if not 0 <= p <= top:
                    continue
                lanes = _lanes_at(p)
                if air > 0:
                    state, gain = (p, air - 1), 0
                else:
                    cells = [_cell(src, r, ln) for ln in lanes]
                    if any(c in BLOCKING for c in cells):
                        continue
                    state = (p, max((FLIGHT_ROWS.get(c, 0) for c in cells), default=0))
                    gain = sum((r, ln) in wanted for ln in lanes)
                if state not in following or following[state][0] < score + gain:
                    following[state] = (score + gain, (pos, air))
        if not following:
            raise RouteError(f"{src.path}: no hit-free way at row {r}")
        history.append(following)
        best = following
    state = max(best, key=lambda s: best[s][0])
    taken = best[state][0]
    path = []
    for layer in reversed(history):
        path.append(state[0])
        state = layer[state][1]
    path.reverse()
    return [(START_ROW + i, p / 2 - (src.lanes - 1) / 2) for i, p in enumerate(path)], taken


def _steps(src: LevelSource, r: int, pos: int, air: int, top: int) -> Iterator[tuple[int, int, bool]]:
    """The states of row r reachable from (pos, air) in row r - 1."""
    for step in (-1, 0, 1):
        p = pos + step
        if not 0 <= p <= top:
            continue
        if air > 0:
            yield p, air - 1, False
            continue
        cells = [_cell(src, r, ln) for ln in _lanes_at(p)]
        if not any(c in BLOCKING for c in cells):
            yield p, max((FLIGHT_ROWS.get(c, 0) for c in cells), default=0), True


def on_route_cells(src: LevelSource) -> set[tuple[int, int]]:
    """(row, lane) cells where a hit-free route from the start to the end of the track can stand
    on the ground in the middle of the lane: good places for letters."""
    last_row = src.tracks * 12
    top = 2 * (src.lanes - 1)
    layers: list[set[State]] = [{(src.lanes - 1, 0)}]
    edges: list[list[tuple[State, State, bool]]] = []
    for r in range(START_ROW, last_row):
        nxt: set[State] = set()
        links: list[tuple[State, State, bool]] = []
        for pos, air in layers[-1]:
            for p, a, ground in _steps(src, r, pos, air, top):
                nxt.add((p, a))
                links.append(((pos, air), (p, a), ground))
        layers.append(nxt)
        edges.append(links)
    alive = layers[-1]
    cells: set[tuple[int, int]] = set()
    for i in range(len(edges) - 1, -1, -1):
        r = START_ROW + i
        keep: set[State] = set()
        for before, after, ground in edges[i]:
            if after in alive:
                keep.add(before)
                if ground and after[0] % 2 == 0:
                    cells.add((r, after[0] // 2))
        alive = keep
    return cells
