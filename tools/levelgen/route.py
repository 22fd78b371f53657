"""Checks that a careful player can run a level's whole track without a single hit.

The runner is followed row by row (2.5 m, about 0.31 s at running speed) in half-lane steps: per
row it can move half a lane sideways (about 3 m/s, an easy slide). Between two lanes it touches
both. A jump pad or boost ramp under it carries it over the next rows, where nothing hits it.
"""
from levelsource import BLOCKING

START_ROW = 4            # the runner starts 10 m into the first segment
CALM_ROWS = 9            # the first segment's first rows hold no hurdle: the runner has no letter yet
FLIGHT_ROWS = {"u": 5, "f": 7}


class RouteError(Exception):
    pass


def _cell(src, global_row, lane):
    seg = src.segments[(global_row // 12) % len(src.segments)]
    return seg.rows[global_row % 12][1][lane]


def _lanes_at(pos):
    return {pos // 2} if pos % 2 == 0 else {pos // 2, pos // 2 + 1}


def check_route(src):
    first = src.segments[0]
    for n, row in first.rows[:CALM_ROWS]:
        if any(c in BLOCKING for c in row):
            raise RouteError(f"{src.path}:{n}: the first segment's first {CALM_ROWS} rows must be free of hurdles "
                             "and blockers: the runner starts there holding no letter")
    last_row = src.tracks * 12
    top = 2 * (src.lanes - 1)
    states = {(src.lanes - 1, 0)}          # (half-lane position, rows of flight left)
    for r in range(START_ROW, last_row):
        following = set()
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
