"""The soak's goals, judged from a run's report (wordrunner --report) and its wall time."""
from __future__ import annotations

import dataclasses
import re
from typing import Any

MAX_GROWTH_MB = 5.0       # resident memory from the 10th level to the last
MIN_TIMES_REAL_TIME = 800.0
# Error lines the game itself writes in development mode while it plays as it should.
EXPECTED_ERRORS = [re.compile(r"Letter Count : \d+")]


@dataclasses.dataclass
class Figures:
    levels: int
    resident_at_10: float
    resident_at_end: float
    game_seconds: float
    wall_seconds: float
    error_lines: int
    unexpected: list[str]

    @property
    def growth(self) -> float:
        return self.resident_at_end - self.resident_at_10

    @property
    def times_real_time(self) -> float:
        return self.game_seconds / self.wall_seconds if self.wall_seconds > 0 else 0.0


def figures(report: dict[str, Any], wall_seconds: float) -> Figures:
    levels = report.get("levels", [])
    errors = [line["text"] for line in report.get("log", []) if line.get("level") == "error"]
    unexpected = [e for e in errors if not any(p.fullmatch(e) for p in EXPECTED_ERRORS)]
    return Figures(levels=len(levels),
                   resident_at_10=levels[9]["residentMB"] if len(levels) >= 10 else 0.0,
                   resident_at_end=levels[-1]["residentMB"] if levels else 0.0,
                   game_seconds=float(report.get("gameTime", 0.0)), wall_seconds=wall_seconds,
                   error_lines=len(errors), unexpected=unexpected)


def problems(f: Figures, wanted_levels: int, min_speed: float = MIN_TIMES_REAL_TIME) -> list[str]:
    out: list[str] = []
    if f.levels < wanted_levels:
        out.append(f"the bot played {f.levels} of {wanted_levels} levels (a lost level ends the run)")
    if f.levels >= 10 and f.growth > MAX_GROWTH_MB:
        out.append(f"resident memory grew {f.growth:.1f} MB from level 10 to level {f.levels} (at most {MAX_GROWTH_MB})")
    for e in f.unexpected[:10]:
        out.append(f"unexpected error line: {e}")
    if f.times_real_time < min_speed:
        out.append(f"{f.times_real_time:.0f}x real time (at least {min_speed:.0f}x)")
    return out
