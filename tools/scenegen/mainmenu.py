"""Writes Assets/Scenes/MainMenu.json: the stand-alone main menu, the game's first scene.

PLAY goes through the loading scene into the gameplay scene, CHARACTERS opens the character
scene; settings and how-to-play panels, the three links and quit. The MainMenu component hands
out the first-run gifts (the two free characters and a few coins). The housekeeping component
(LowMemory) lives here until the start-up scene exists; a second copy, made when the player comes
back from the character scene, removes itself.
"""
import os

from tools.scenegen import characters, gameplay, menus
from tools.scenegen.gameplay import BLUE, GREEN, PURPLE, YELLOW
from tools.scenegen.scenelib import ui
from tools.scenegen.scenelib.objects import Obj, call, write_scene
from tools.scenegen.scenelib.ui import INK, WHITE, at, bottom, stretch, top

WELCOME_COINS = 50
# A few figures on the island behind the menu: (character index, x, z offset, turn).
CROWD = [(0, 0.0, 0.0, 180), (4, -1.9, 2.4, 160), (5, 1.9, 2.4, 200)]

HELP = ("Slide left and right to steer (or use the arrow keys).\n"
        "Pick up letters: they are your health, and every hurdle takes the newest one.\n"
        "At the finish, spell a word from your letters: a real word multiplies your coins by its length.\n"
        "Spend coins on new characters.")


def crowd() -> Obj:
    group = Obj("Crowd", pos=(0, 0, menus.START_Z))
    for index, x, dz, turn in CROWD:
        figure = group.child(characters.build_show_model(characters.LOOKS[index]))
        figure.pos, figure.rot = (x, 0, dz), (0, turn, 0)
    return group


def settings_panel(menu: Obj) -> tuple[Obj, Obj, Obj]:
    """The volume sliders (subscribed by the sound manager) on a card; returns the panel and both sliders."""
    m = gameplay.modal("Settings Panel")
    c = m.child(gameplay.card("Card", at(0, 0, 860, 760), "SETTINGS", title_color=BLUE))
    sliders = []
    for i, (name, text) in enumerate((("Music", "MUSIC"), ("Sound", "EFFECTS"))):
        y = 210 + 190 * i
        c.child(ui.label(f"{name} Label", text, top(0, y, 700, 64), size=50, color=INK, outline=None, align="left"))
        sliders.append(c.child(ui.slider(f"{name} Slider", top(0, y + 80, 700, 60))))
    c.child(ui.button("Close", "CLOSE", bottom(0, 50, 360, 130), GREEN, [call(menu, "MainMenu", "HidePanel", m.ref())]))
    return m, sliders[0], sliders[1]


def help_panel(menu: Obj) -> Obj:
    m = gameplay.modal("Help Panel")
    c = m.child(gameplay.card("Card", at(0, 0, 900, 1100), "HOW TO PLAY", title_color=PURPLE, title_size=80))
    c.child(ui.label("Text", HELP, stretch(left=60, top=180, right=60, bottom=220), size=44, color=INK, outline=None,
                     align="left"))
    c.child(ui.button("Close", "GOT IT", bottom(0, 50, 360, 130), GREEN, [call(menu, "MainMenu", "HidePanel", m.ref())]))
    return m


def build() -> list[Obj]:
    menu = Obj("MainMenu").add("MainMenu", NumberOfFreeCharacters=characters.FREE_CHARACTERS,
                               SuppliesPlayerPrefKeys=["Coins"], AmountofFreeSupplies=[WELCOME_COINS])

    def menu_call(method: str, arg: object = None) -> dict[str, object]:
        return call(menu, "MainMenu", method, arg)

    canvas = ui.canvas("Main Menu Canvas")
    screen = canvas.child(ui.container("Main Menu", stretch()))
    screen.child(gameplay.balance("Coins", at(40, 40, 300, 100, anchor=(0, 0), pivot=(0, 0)), gameplay.PICKUP_COIN))
    screen.child(gameplay.balance("Gems", at(-40, 40, 300, 100, anchor=(1, 0), pivot=(1, 0)), gameplay.PICKUP_GEM))
    screen.child(ui.label("Title Word", "WORD", top(0, 200, 900, 190), size=190, color=YELLOW))
    screen.child(ui.label("Title Runner", "RUNNER", top(0, 370, 900, 170), size=150, color=WHITE))
    screen.child(ui.label("Tagline", "Run, collect letters, spell a word!", top(0, 550, 900, 70), size=46))

    panels = ui.canvas("Panel Canvas", sort_order=10)
    settings, music, sound = settings_panel(menu)
    how_to = help_panel(menu)
    words = gameplay.word_search_panel(lambda panel: menu_call("HidePanel", panel.ref()))
    panels.kids(settings, how_to, words)

    screen.child(ui.button("Play", "PLAY", bottom(0, gameplay.BANNER_ROOM + 140, 620, 200), GREEN, [menu_call("Btn_Play")], text_size=110,
                           corner=70, icon="Play"))
    screen.child(ui.button("Characters", "CHARACTERS", bottom(-190, gameplay.BANNER_ROOM + 380, 420, 120), PURPLE, [menu_call("Btn_Me")],
                           text_size=50))
    screen.child(ui.button("Settings", "SETTINGS", bottom(230, gameplay.BANNER_ROOM + 380, 340, 120), BLUE,
                           [menu_call("ShowPanel", settings.ref())], text_size=50))
    screen.child(ui.button("Words", "WORD SEARCH", bottom(0, gameplay.BANNER_ROOM + 525, 500, 110), "#2b2140c0",
                           [menu_call("ShowPanel", words.ref())], text_size=46, corner=55))
    screen.child(ui.button("Help", "?", at(-40, 170, 100, 100, anchor=(1, 0), pivot=(1, 0)), "#2b2140b0",
                           [menu_call("ShowPanel", how_to.ref())], text_size=70, corner=50))
    links = [("Privacy", "PRIVACY", "Btn_PrivacyPolicy"), ("Rate", "RATE US", "Btn_RateUs"),
             ("More", "MORE GAMES", "Btn_MoreFun"), ("Quit", "QUIT", "Btn_Quit")]
    for i, (name, text, method) in enumerate(links):
        screen.child(ui.button(name, text, bottom(-375 + 250 * i, gameplay.BANNER_ROOM + 20, 230, 96), "#2b2140a0", [menu_call(method)],
                               text_size=34, corner=48))

    housekeeping = Obj("Housekeeping").add("LowMemory")
    return [housekeeping, menu, gameplay.dictionary(), menus.sound_manager(music, sound), *menus.world(), crowd(), canvas,
            panels]


def write(assets: str) -> list[str]:
    """Writes <assets>/Scenes/MainMenu.json; returns the path written."""
    return [write_scene(os.path.join(assets, "Scenes", "MainMenu.json"), build(), sky="Sky")]
