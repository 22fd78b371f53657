"""Writes the animation controllers, Assets/Resources/Animations/<Name>.json.

A controller lists states; each state has a clip (length, loop, clip events calling operations of
the components on the animator's object) and optionally the state that follows a non-looping clip.
"""
import os
from typing import Iterable, Optional

from tools.scenegen.scenelib.objects import Json, write_json


def state(name: str, length: float, loop: bool = True, events: Iterable[tuple[float, str]] = (),
          next_state: Optional[str] = None, speed: Optional[float] = None) -> dict[str, Json]:
    clip: dict[str, Json] = {"length": length, "loop": loop}
    if events:
        clip["events"] = [{"time": t, "method": m} for t, m in events]
    s: dict[str, Json] = {"name": name, "clip": clip}
    if next_state:
        s["next"] = next_state
    if speed is not None:
        s["speed"] = speed
    return s


CONTROLLERS: dict[str, dict[str, Json]] = {
    # The runner: two foot steps per stride; the stumble hands back to the run by itself, just
    # after its last event has cleared the stumbling flag.
    "Runner": {
        "default": "Idle",
        "states": [
            state("Idle", 3.0),
            state("Run", 0.62, events=[(0.16, "PlayWalkSound"), (0.47, "PlayWalkSound")]),
            state("Jump", 1.5, loop=False, next_state="Run"),
            state("Stumble", 0.8, loop=False, events=[(0.74, "DisbleStumbling")], next_state="Run"),
            state("Dance", 1.0),
            state("Defeat", 1.4, loop=False),
            state("Thinking", 2.4),
        ],
    },
    # The figures of the character scene and the main menu: a while of idling, then a dance.
    "Showcase": {
        "default": "Idle",
        "states": [state("Idle", 4.0, loop=False, next_state="Dance"), state("Dance", 2.0, loop=False, next_state="Idle")],
    },
    # Hurdles idle-wobble; a hit with no letters left freezes the animator.
    "Hurdle": {"default": "Wobble", "states": [state("Wobble", 1.2)]},
    # A lost letter shows for one clip length and then hides itself (the label carries an EnemyAI,
    # whose DestroyEnemy deactivates its own object). The clip loops so that every later
    # activation hides the label again one clip length on.
    "DropLetter": {"default": "Drop", "states": [state("Drop", 0.9, events=[(0.9, "DestroyEnemy")])]},
}


def write(assets: str) -> list[str]:
    """Writes <assets>/Resources/Animations/<Name>.json; returns the paths written."""
    out_dir = os.path.join(assets, "Resources", "Animations")
    return [write_json(os.path.join(out_dir, name + ".json"), {"format": 1, **doc})
            for name, doc in CONTROLLERS.items()]

