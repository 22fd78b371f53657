"""Pieces shared by the stand-alone scenes around the gameplay scene (MainMenu, CharacterSelection):
the island backdrop with its camera and light, a sound manager for the music and the button
clicks, and pop-up cards. They use the gameplay scene's look (cards, outlined titles, pills)."""
from typing import Callable, Optional, Sequence

from tools.scenegen import gameplay
from tools.scenegen.scenelib import ui
from tools.scenegen.scenelib.objects import Json, Obj
from tools.scenegen.scenelib.ui import INK, at, bottom, stretch

START_Z = gameplay.START_Z


def world(camera_fov: float = 55) -> list[Obj]:
    """The light, the menu camera and the start island, as the gameplay scene's menu shows them."""
    light = Obj("Directional Light", rot=(50, -35, 0)).add("Light", color="#fff4e0", intensity=1.1, shadows=True)
    camera = Obj("Main Camera", pos=(0, 2.9, START_Z - 5.4), rot=(18, 0, 0)).add("Camera", fieldOfView=camera_fov)
    return [light, camera, gameplay.start_island()]


def sound_manager(music_slider: Optional[Obj] = None, sound_slider: Optional[Obj] = None) -> Obj:
    """The music (looping, starting by itself) and the button click; the sliders, when given, are the
    ones the sound manager subscribes and keeps in line with the saved volumes."""
    s = Obj("SoundManager")
    music = s.child(Obj("BGSound")).add("AudioSource", clip="Sounds/music_loop", volume=0.6, loop=True,
                                         playOnAwake=True)
    click = s.child(Obj("ButtonSound")).add("AudioSource", clip="Sounds/button")
    fields: dict[str, Json] = {"BGSound": music.ref("AudioSource"), "ButtonSound": click.ref("AudioSource")}
    if music_slider:
        fields["MusicSlider"] = music_slider.ref("Slider")
    if sound_slider:
        fields["SoundSlider"] = sound_slider.ref("Slider")
    return s.add("SoundManager", **fields)


def popup(name: str, title: str, message: str, close: Callable[[Obj], dict[str, Json]], title_size: float = 86,
          title_color: str = gameplay.ORANGE, extra: Callable[[Obj], Sequence[ui.Widget]] = lambda m: (),
          height: float = 620) -> Obj:
    """A dimmed full-screen pop-up with a card: title, message, extra buttons (placed in the 200 pixels
    above OK) and OK. `close(panel)` is OK's call and `extra(panel)` makes the extra buttons, both
    given the pop-up itself."""
    m = gameplay.modal(name)
    c = m.child(gameplay.card("Card", at(0, 0, 860, height), title, title_color=title_color, title_size=title_size))
    c.child(ui.label("Message", message, stretch(left=70, top=190, right=70, bottom=height - 420), size=48, color=INK,
                     outline=None))
    for button in extra(m):
        c.child(button)
    c.child(ui.button("OK", "OK", bottom(0, 50, 360, 130), gameplay.GREEN, [close(m)]))
    return m
