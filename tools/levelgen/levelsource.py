"""Reads a level source (levels/levelN.txt) and checks it: the header, the lane maps and the letters.

    instructions: Grab the letters!      the level's instruction text
    timer: on | off                      whether the countdown runs from the start
    seconds: 95                          the time limit
    tracks: 10                           ordinary segments before the finish (8 to 20)
    lanes: 3                             lanes of the track (3 to 5)
    hint: planet                         the hint word: a dictionary word the letters spell
    letters: P L A N E T S O             the letter pickups, in the order the runner meets them

    segment NAME [palms|rocks|buoys|none]
    ...                                  12 rows of one character per lane (see CELLS)
"""
from dataclasses import dataclass, field
from typing import NoReturn, Optional

ROWS_PER_SEGMENT = 12
CELLS = {
    ".": "empty",
    "c": "coins",
    "g": "gem",
    "h": "hurdle",
    "b": "bursting crates",
    "u": "jump pad",
    "f": "boost ramp",
    "X": "blocker",
}
BLOCKING = set("hbX")      # a runner in that lane is hit or stopped
PADS = set("uf")
SCENERY = ("palms", "rocks", "buoys", "none")
HEADER_KEYS = ("instructions", "timer", "seconds", "tracks", "lanes", "hint", "letters")


class LevelSourceError(Exception):
    pass


@dataclass
class Segment:
    name: str
    scenery: str
    rows: list[tuple[int, str]] = field(default_factory=list)   # (line number, cells)
    line: int = 0


@dataclass
class LevelSource:
    path: str
    instructions: str = ""
    timer_on: bool = True
    seconds: float = 0
    tracks: int = 0
    lanes: int = 0
    hint: str = ""
    letters: list[str] = field(default_factory=list)
    segments: list[Segment] = field(default_factory=list)


def _fail(path: str, line: int, what: str) -> NoReturn:
    raise LevelSourceError(f"{path}:{line}: {what}")


def _header(src: LevelSource, key: str, value: str, line: int) -> None:
    p = src.path
    if key == "instructions":
        src.instructions = value
    elif key == "timer":
        if value not in ("on", "off"):
            _fail(p, line, f"timer must be on or off, got '{value}'")
        src.timer_on = value == "on"
    elif key == "seconds":
        try:
            src.seconds = float(value)
        except ValueError:
            _fail(p, line, f"seconds must be a number, got '{value}'")
        if src.seconds < 10:
            _fail(p, line, "seconds must be at least 10")
    elif key in ("tracks", "lanes"):
        if not value.isdigit():
            _fail(p, line, f"{key} must be a whole number, got '{value}'")
        setattr(src, key, int(value))
    elif key == "hint":
        if not value.isalpha() or not value.islower():
            _fail(p, line, f"hint must be one lower-case word, got '{value}'")
        src.hint = value
    elif key == "letters":
        letters = value.split()
        if not letters or any(len(x) != 1 or not x.isalpha() for x in letters):
            _fail(p, line, "letters must be single letters separated by spaces")
        src.letters = [x.upper() for x in letters]


def parse(path: str) -> LevelSource:
    """The level source at path, checked (raises LevelSourceError naming file and line)."""
    src = LevelSource(path=path)
    seen: set[str] = set()
    current: Optional[Segment] = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for n, raw in enumerate(lines, 1):
        text = raw.split("#", 1)[0].strip()
        if not text:
            continue
        if text.startswith("segment "):
            words = text.split()
            scenery = words[2] if len(words) > 2 else "none"
            if len(words) > 3 or scenery not in SCENERY:
                _fail(path, n, f"expected 'segment NAME [{'|'.join(SCENERY)}]'")
            current = Segment(words[1], scenery, line=n)
            src.segments.append(current)
            continue
        if current is None:
            key, sep, value = text.partition(":")
            key = key.strip()
            if not sep or key not in HEADER_KEYS:
                _fail(path, n, f"expected one of {', '.join(HEADER_KEYS)} followed by ':'")
            if key in seen:
                _fail(path, n, f"{key} is given twice")
            seen.add(key)
            _header(src, key, value.strip(), n)
            continue
        bad = [c for c in text if c not in CELLS]
        if bad:
            _fail(path, n, f"unknown cell '{bad[0]}' (known: {' '.join(CELLS)})")
        current.rows.append((n, text))
    missing = [k for k in HEADER_KEYS if k not in seen]
    if missing:
        _fail(path, 1, f"missing header lines: {', '.join(missing)}")
    _check(src)
    return src


def _check(src: LevelSource) -> None:
    p = src.path
    if not 3 <= src.lanes <= 5:
        _fail(p, 1, f"lanes must be 3 to 5, got {src.lanes}")
    if not 8 <= src.tracks <= 20:
        _fail(p, 1, f"tracks must be 8 to 20, got {src.tracks}")
    if len(src.segments) < 3:
        _fail(p, 1, f"a level needs at least 3 segments, got {len(src.segments)}")
    if len(src.segments) > src.tracks:
        _fail(p, 1, "more segments than tracks: some would never be laid")
    for seg in src.segments:
        if len(seg.rows) != ROWS_PER_SEGMENT:
            _fail(p, seg.line, f"segment {seg.name} has {len(seg.rows)} rows, expected {ROWS_PER_SEGMENT}")
        for n, row in seg.rows:
            if len(row) != src.lanes:
                _fail(p, n, f"row '{row}' has {len(row)} cells, expected {src.lanes} (one per lane)")
        _check_passable(src, seg)
    used = "".join(r for s in src.segments for _, r in s.rows)
    for needed, what in (("h", "hurdle"), ("b", "bursting crates"), ("u", "jump pad"), ("f", "boost ramp"),
                         ("X", "blocker"), ("c", "coins"), ("g", "gem")):
        if needed not in used:
            _fail(p, 1, f"the level has no {what} ('{needed}')")
    seg_names = [s.name for s in src.segments]
    if len(set(seg_names)) != len(seg_names):
        _fail(p, 1, "two segments share a name")


def _check_passable(src: LevelSource, seg: Segment) -> None:
    """A row that blocks every lane needs a jump pad or boost ramp in the four rows before it."""
    rows = [r for _, r in seg.rows]
    for i, (n, row) in enumerate(seg.rows):
        if all(c in BLOCKING for c in row):
            if "X" in row:
                _fail(src.path, n, "a row of blockers and hurdles with a blocker in it cannot be passed")
            before = "".join(rows[max(0, i - 4):i])
            if not any(c in PADS for c in before):
                _fail(src.path, n, "this row blocks every lane and no pad comes in the four rows before it")
