"""Writes Assets/Scenes/LoadingScene.json: a bright backdrop, the game's title, a progress bar
(an image filled horizontally) and the "LOADING" text, driven by the Loading component."""
import os

from tools.scenegen.scenelib import ui
from tools.scenegen.scenelib.objects import Obj, write_scene
from tools.scenegen.scenelib.ui import INK, WHITE, at, bottom, stretch, top

BACK_TOP, BACK_BOTTOM = "#4fb6ff", "#9c6bff"
TILE_COLORS = ["#ff5a63", "#2f9bff", "#ffd23f", "#7ccf35", "#a064ff", "#ff9a3c", "#ff6fcf"]


def backdrop() -> Obj:
    """A two-band gradient of stacked strips with a few floating letter tiles."""
    back = ui.container("Backdrop", stretch())
    bands = 12
    for i in range(bands):
        t = i / (bands - 1)
        color = "#" + "".join(f"{round(int(BACK_TOP[k:k + 2], 16) * (1 - t) + int(BACK_BOTTOM[k:k + 2], 16) * t):02x}"
                              for k in (1, 3, 5))
        back.child(ui.image(f"Band {i + 1}", at(0, 1920 / bands * i, 1080, 1920 / bands + 2, anchor=(0.5, 0),
                                                pivot=(0.5, 0)), color=color, corner=0))
    for i, (letter, x, y, size) in enumerate((("W", 170, 330, 150), ("O", 860, 380, 120), ("R", 150, 1080, 130),
                                              ("D", 800, 1060, 150), ("S", 130, 1540, 110), ("A", 80, 830, 100),
                                              ("E", 940, 1000, 90))):
        tile = back.child(ui.image(f"Tile {letter}", at(x, y, size, size, anchor=(0, 0)), color=TILE_COLORS[i % 7],
                                   corner=size * 0.22))
        tile.child(ui.label("Letter", letter, stretch(), size=size * 0.7))
    for x, y, s in ((90, 170, 70), (990, 240, 50), (640, 1160, 40), (420, 520, 36), (960, 1790, 64)):
        back.child(ui.image("Star", at(x, y, s, s, anchor=(0, 0)), sprite="Star", color="#fff4b0"))
    return back


def build() -> list[Obj]:
    canvas = ui.canvas("Loading Canvas")
    canvas.child(backdrop())
    canvas.child(ui.label("Title Word", "WORD", top(0, 560, 900, 200), size=200, color="#ffd23f"))
    canvas.child(ui.label("Title Runner", "RUNNER", top(0, 740, 900, 170), size=150, color=WHITE))
    frame = canvas.child(ui.image("Bar Frame", bottom(0, 520, 820, 90), color="#2b2140c0", corner=45))
    fill = frame.child(ui.image("Bar Fill", stretch(left=10, top=10, right=10, bottom=10), color="#5ad16a", corner=35,
                                fill="horizontal", amount=0.0))
    text = canvas.child(ui.label("Loading Text", "LOADING", bottom(0, 400, 820, 100), size=64, color=WHITE))
    canvas.child(ui.label("Tip", "Tip: longer words multiply your coins!", bottom(0, 200, 900, 70), size=40,
                          color=WHITE, outline=INK))
    loader = Obj("Loading").add("Loading", LoadingBarFG=fill.ref("Image"), LoadingText=text.ref("Text"))
    camera = Obj("Camera").add("Camera")
    return [camera, loader, canvas]


def write(assets: str) -> list[str]:
    """Writes <assets>/Scenes/LoadingScene.json; returns the path written."""
    path = os.path.join(assets, "Scenes", "LoadingScene.json")
    return [write_scene(path, build(), sky="Sky")]

