"""Builds a level template (the root object of Resources/Levels/LevelN.json) from a checked level
source: the segments from its lane maps, the letters on clear lanes of a hit-free route, the
finish, and the level's own countdown display.
"""
from dataclasses import dataclass
from typing import Optional

from tools.levelgen import props as P
from tools.levelgen.levelsource import LevelSource, Segment
from tools.levelgen.route import best_route, check_route, on_route_cells
from tools.levelgen.words import check_level_words
from tools.scenegen.scenelib import ui
from tools.scenegen.scenelib.objects import Obj

LETTERS_FROM = 13.75    # the first letter's distance along the track (a row centre)
EARLY_LETTERS = 3       # letters close together at the start ...
EARLY_GAP = 5.0         # ... this far apart
LETTER_SLOTS = 14       # letter slots of the spelling panel in the gameplay scene
UP_FLIGHT_ROWS = 5      # rows a jump pad carries the runner over (no letter there)
BOOST_FLIGHT_ROWS = 7


class LevelBuildError(Exception):
    pass


# ---------------------------------------------------------------- segments

def build_segment(src: LevelSource, seg: Segment, index: int) -> Obj:
    width = P.track_width(src.lanes)
    length = P.SEGMENT_LENGTH
    root = Obj(f"Segment {seg.name}", active=False)
    root.child(P.ground("Ground", length, width))
    root.kids(*P.walls(length, width), *P.lane_lines(length, src.lanes), P.water(length))
    root.kids(*P.scenery(seg.scenery, width, length, index))
    root.child(P.spawner(width))

    obstacles = Obj("Obstacles").add("RespawnTrackObjects")
    pads = Obj("Pads").add("RespawnTrackObjects")
    pickups = Obj("Pickups").add("RespawnTrackObjects")
    for r, (_, row) in enumerate(seg.rows):
        z = P.row_z(r)
        for lane, cell in enumerate(row):
            x = P.lane_x(lane, src.lanes)
            if cell == "h":
                obstacles.child(P.hurdle(x, z))
            elif cell == "b":
                obstacles.child(P.crates(x, z))
            elif cell == "X":
                obstacles.child(P.blocker(x, z))
            elif cell == "u":
                pads.child(P.jump_pad(x, z))
            elif cell == "f":
                pads.child(P.boost_ramp(x, z))
            elif cell == "c":
                pickups.kids(*P.coin_row(x, z))
            elif cell == "g":
                pickups.child(P.gem(x, z))
    groups = [g for g in (obstacles, pads, pickups) if g.children]
    root.kids(*groups)
    root.add("TracksAI", TrackObjectsGroups=[g.ref("RespawnTrackObjects") for g in groups])
    return root


# ---------------------------------------------------------------- letters

def cell_at(src: LevelSource, z: float) -> tuple[int, int]:
    """(template index, row) of the chain position z: segment k of the chain is template k mod n."""
    k = int(z // P.SEGMENT_LENGTH)
    row = int((z - k * P.SEGMENT_LENGTH) // P.ROW_LENGTH)
    return k % len(src.segments), row


def lane_is_clear(src: LevelSource, z: float, lane: int, route_cells: set[tuple[int, int]]) -> bool:
    """No obstacle or pickup near z in that lane, the runner is not in the air there, and a
    hit-free route through the whole track can pass there."""
    if (int(z // P.ROW_LENGTH), lane) not in route_cells:
        return False
    for dr in (-1, 0, 1):
        t, row = cell_at(src, z + dr * P.ROW_LENGTH)
        if src.segments[t].rows[row][1][lane] != ".":
            return False
    for back in range(1, BOOST_FLIGHT_ROWS + 1):
        t, row = cell_at(src, z - back * P.ROW_LENGTH)
        cell = src.segments[t].rows[row][1][lane]
        if cell == "f" or (cell == "u" and back <= UP_FLIGHT_ROWS):
            return False
    return True


def letter_targets(src: LevelSource) -> tuple[list[float], float]:
    """Where the letters should lie: the first few close together near the start (a hurdle hit
    with no letter loses the level), the rest spread evenly over the rest of the track."""
    end = src.tracks * P.SEGMENT_LENGTH - 6
    early = min(EARLY_LETTERS, len(src.letters))
    targets = [LETTERS_FROM + EARLY_GAP * i for i in range(early)]
    rest = len(src.letters) - early
    start = LETTERS_FROM + EARLY_GAP * early + 6
    step = (end - start) / max(rest, 1)
    targets += [start + step * (i + 0.5) for i in range(rest)]
    return targets, end


def place_letters(src: LevelSource) -> list[tuple[str, float, int]]:
    """Each letter on a clear lane near its target place (the first one in the starting lane)."""
    targets, end = letter_targets(src)
    route_cells = on_route_cells(src)
    middle = src.lanes // 2
    preference = [middle] + [lane for d in range(1, src.lanes) for lane in (middle - d, middle + d)
                             if 0 <= lane < src.lanes]
    placed: list[tuple[str, float, int]] = []
    for i, (letter, target) in enumerate(zip(src.letters, targets)):
        row_start = round((target - P.ROW_LENGTH / 2) / P.ROW_LENGTH)
        order = preference[i % len(preference):] + preference[:i % len(preference)]
        shifts = (0, 1, 2, 3, 4, 5, 6, -1, -2, -3, -4, -5, -6)
        # The first letter keeps to the starting lane and moves along it; the others change lane first.
        candidates = ([(s_, ln) for ln in order for s_ in shifts] if i == 0 else
                      [(s_, ln) for s_ in shifts for ln in order])
        spot = None
        for shift, lane in candidates:
            z = P.ROW_LENGTH / 2 + P.ROW_LENGTH * (row_start + shift)
            if LETTERS_FROM <= z <= end and lane_is_clear(src, z, lane, route_cells):
                spot = (z, lane)
                break
        if spot is None:
            raise LevelBuildError(f"{src.path}: no clear lane for letter {i + 1} ('{letter}') near "
                                  f"{target:.0f} m; clear a lane there")
        placed.append((letter, *spot))
    return placed


# ---------------------------------------------------------------- the level root

def level_hud(src: LevelSource) -> tuple[Obj, Obj]:
    """The level's own countdown display, on a canvas of its own above the gameplay interface."""
    hud = ui.canvas("Level HUD", sort_order=1)
    pill = hud.child(ui.image("Timer Box", ui.at(40, 40, 300, 104, anchor=(0, 0), pivot=(0, 0)),
                              color="#2b2140c0", corner=52))
    pill.child(ui.image("Clock", ui.at(-98, 0, 70, 70), sprite="Circle", color="#ffd23f"))
    pill.child(ui.image("Hand", ui.at(-98, -10, 8, 30), color="#2b2140", corner=4))
    text = clock_text(src.seconds) if src.timer_on else "--:--"
    timer = pill.child(ui.label("Timer", text, ui.stretch(left=92, right=12), size=50))
    return hud, timer


def clock_text(seconds: float) -> str:
    return f"{int(seconds // 60):02d} : {int(seconds % 60):02d}"


def build_level(src: LevelSource, number: int) -> Obj:
    root = Obj(f"Level{number}", active=False)
    hud, timer = level_hud(src)
    segments = [build_segment(src, seg, i) for i, seg in enumerate(src.segments)]
    finish = P.finish_segment(P.track_width(src.lanes))
    letters = []
    for i, (letter, z, lane) in enumerate(place_letters(src)):
        letters.append(P.letter_pickup(letter, P.lane_x(lane, src.lanes), z, i))

    root.add("LevelInstructions", InstructionsMessage=src.instructions)
    root.add("TimeManager", Timer=timer.ref("Text"), TotalSeconds=src.seconds, TimerOn=src.timer_on)
    root.add("LevelsAI", TracksToCover=src.tracks, LevelCompleteTrack=finish.ref(),
             TracksPrefab=[s.ref() for s in segments], TracksDistance=[0, 0, P.SEGMENT_LENGTH])
    root.add("LetterAssigner", SpellLetters=[x for x, _, _ in place_letters(src)],
             LetterPickers=[p.ref("LetterPick") for p in letters], Word=src.hint)
    root.child(hud)
    letter_group = root.child(Obj("Letters"))
    letter_group.kids(*letters)
    templates = root.child(Obj("Segment Templates"))
    templates.kids(*segments, finish)
    return root



@dataclass
class LevelPlan:
    """What the checks of a level found: the words its letters spell, where the letters lie, and a
    hit-free route (one (row, x) per row from the start row) taking `taken` of them."""
    words: list[str]
    letters: list[tuple[str, float, int]]
    route: list[tuple[int, float]]
    taken: int


def plan_level(src: LevelSource, system: set[str], game: Optional[set[str]]) -> LevelPlan:
    """Checks everything a level must satisfy beyond its source's own form (raises LevelBuildError,
    RouteError or WordError naming the source file) and returns what the checks found."""
    if len(src.letters) > LETTER_SLOTS:
        raise LevelBuildError(f"{src.path}: {len(src.letters)} letters, but the spelling panel has "
                              f"{LETTER_SLOTS} letter slots")
    check_route(src)
    found = check_level_words(src.path, src.letters, src.hint, system, game)
    placed = place_letters(src)
    route, taken = best_route(src, [(z, lane) for _, z, lane in placed])
    if taken < len(src.hint):
        raise LevelBuildError(f"{src.path}: a hit-free route takes only {taken} letters, fewer than the "
                              f"{len(src.hint)} of the hint word; move letters onto reachable lanes")
    return LevelPlan(found, placed, route, taken)
