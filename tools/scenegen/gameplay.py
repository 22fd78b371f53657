"""Writes Assets/Scenes/Gameplay.json: the menu, the character shop, the run, the spelling panel and
the end panels in one scene, plus the small templates it uses (coin icon, particle effects).

The scene opens in its menu state: the main menu panel and the menu camera are on; the gameplay
interface, the pause, spelling and end panels and the gameplay camera are off.
"""
import os
from typing import Callable

from tools.scenegen import characters
from tools.scenegen.scenelib import ui
from tools.scenegen.scenelib.objects import Json, Obj, call, write_scene, write_template
from tools.scenegen.scenelib.shapes import box, box_collider, prim
from tools.scenegen.scenelib.ui import INK, WHITE, Rect, Widget, at, bottom, stretch, top

START_Z = 10.0        # the runner's start on the track (levels place letters from 16 m on)
LETTER_SLOTS = 14     # one per letter pickup of the longest level, and some to spare
PRICES = characters.PRICES
FREE_CHARACTERS = characters.FREE_CHARACTERS

GREEN, ORANGE, BLUE, PURPLE, RED, YELLOW = "#39c96b", "#ff9a3c", "#2f9bff", "#9c6bff", "#ff5a63", "#ffd23f"
CARD, BACKDROP = "#fff8ec", "#2b214099"
COIN_PILL, GEM_PILL = "#2b2140b0", "#2b2140b0"
PICKUP_GEM, PICKUP_COIN = 0, 1
BANNER_ROOM = 100     # the strip at the bottom the banner may cover: buttons stay above it


class Scene:
    """The objects other parts of the scene refer to, filled in as they are built."""
    settings_panel: Obj
    word_search_panel: Obj
    music_slider: Obj
    sound_slider: Obj
    music_slider2: Obj
    sound_slider2: Obj
    lock: Obj
    price_bg: Obj
    price_text: Obj
    buy: Obj
    selection_text: Obj
    level_header: Obj
    instructions: Obj
    collected: Obj
    drop: Obj
    drop2: Obj
    spelling: dict[str, Json]
    hint_text: Obj
    complete_box: Obj
    coins_destination: Obj
    next_button: Obj
    get2x: Obj
    retry_complete: Obj
    reward_text: Obj

    def __init__(self) -> None:
        self.gm = Obj("GameManager", pos=(540, 960, 0))   # coin icons burst out around this point
        self.sound = Obj("SoundManager")
        self.levels = Obj("LevelManager")

    def gm_call(self, method: str, arg: Json = None) -> dict[str, Json]:
        return call(self.gm, "GameManager", method, arg)


# ---------------------------------------------------------------- widgets

def balance(name: str, rect: Rect, kind: int) -> Widget:
    sprite, color = ("Coin", COIN_PILL) if kind == PICKUP_COIN else ("Gem", GEM_PILL)
    p = ui.pill(name, rect, sprite, color)
    p.text().add("ShowPlayerPrefValues", PrefType=kind)
    return p


def card(name: str, rect: Rect, title: str, color: str = CARD, title_color: str = YELLOW,
         title_size: float = 86) -> Obj:
    """A rounded card with a one-line title (pick title_size so the title fits the card's width)."""
    c = ui.panel(name, rect, color=color, corner=56)
    c.child(ui.label("Title", title, top(0, 40, rect["size"][0] - 80, 120), size=title_size, color=title_color))
    return c


def modal(name: str, active: bool = False) -> Obj:
    """A full-screen dimmed backdrop that swallows presses, with content on top."""
    return ui.panel(name, stretch(), color=BACKDROP, corner=0, active=active)


def popup(scene: Scene, name: str, title: str, message: str, title_size: float = 86) -> Obj:
    m = modal(name)
    c = m.child(card("Card", at(0, 0, 860, 620), title, title_color=ORANGE, title_size=title_size))
    c.child(ui.label("Message", message, stretch(left=70, top=190, right=70, bottom=200), size=48, color=INK,
                     outline=None))
    c.child(ui.button("OK", "OK", bottom(0, 50, 360, 130), GREEN, [scene.gm_call("HidePanel", m.ref())]))
    return m


# ---------------------------------------------------------------- main menu and shop

def main_menu(scene: Scene) -> Obj:
    menu = ui.container("Main Menu", stretch())
    menu.child(balance("Coins", at(40, 40, 300, 100, anchor=(0, 0), pivot=(0, 0)), PICKUP_COIN))
    menu.child(balance("Gems", at(-40, 40, 300, 100, anchor=(1, 0), pivot=(1, 0)), PICKUP_GEM))
    menu.child(ui.label("Title Word", "WORD", top(0, 200, 900, 190), size=190, color=YELLOW))
    menu.child(ui.label("Title Runner", "RUNNER", top(0, 370, 900, 170), size=150, color=WHITE))
    menu.child(ui.label("Tagline", "Run, collect letters, spell a word!", top(0, 550, 900, 70), size=46))
    play = ui.button("Play", "PLAY", bottom(0, BANNER_ROOM + 140, 620, 200), GREEN, [scene.gm_call("StartGame")], text_size=110,
                     corner=70, icon="Play")
    menu.child(play)
    menu.child(ui.button("Characters", "CHARACTERS", bottom(-190, BANNER_ROOM + 380, 420, 120), PURPLE, [scene.gm_call("btn_Me")],
                         text_size=50))
    scene.settings_panel = settings_panel(scene)
    menu.child(ui.button("Settings", "SETTINGS", bottom(230, BANNER_ROOM + 380, 340, 120), BLUE,
                         [scene.gm_call("ShowPanel", scene.settings_panel.ref())], text_size=50))
    scene.word_search_panel = word_search_panel(lambda panel: scene.gm_call("HidePanel", panel.ref()))
    menu.child(ui.button("Words", "WORD SEARCH", bottom(-190, BANNER_ROOM + 525, 420, 110), "#2b2140c0",
                         [scene.gm_call("ShowPanel", scene.word_search_panel.ref())], text_size=44, corner=55))
    # The stand-alone menus (the main menu and, from there, the character scene).
    link = menu.child(Obj("Main Menu Link").add("SceneLink", Scene="MainMenu", ThroughLoadingScene=False))
    menu.child(ui.button("More", "MAIN MENU", bottom(230, BANNER_ROOM + 525, 340, 110), "#2b2140c0",
                         [call(link, "SceneLink", "Open")], text_size=44, corner=55))
    links = [("Privacy", "PRIVACY", "Btn_PrivacyPolicy"), ("Rate", "RATE US", "Btn_Rate"),
             ("More", "MORE GAMES", "Btn_MoreFun"), ("Quit", "QUIT", "Btn_Quit")]
    for i, (name, text, method) in enumerate(links):
        menu.child(ui.button(name, text, bottom(-375 + 250 * i, BANNER_ROOM + 20, 230, 96), "#2b2140a0", [scene.gm_call(method)],
                             text_size=34, corner=48))
    return menu


def dictionary() -> Obj:
    """The run's dictionary: the first scene that carries it loads it and keeps it for the run."""
    return Obj("Dictionary").add("DictionaryChecker", DictionaryName="Words_Dictionary")


def word_search_panel(hide: Callable[[Obj], dict[str, Json]]) -> Obj:
    """Look a word up in the game's dictionary: type it, press SEARCH (or Enter); `hide(panel)` is
    the close button's call."""
    m = modal("Word Search Panel")
    c = m.child(card("Card", at(0, 0, 900, 1060), "WORD SEARCH", title_color=BLUE, title_size=80))
    c.child(ui.label("Prompt", "Is it a real word? Look it up.", top(0, 170, 800, 60), size=40, color=INK,
                     outline=None))
    search = call(m, "WordSearch", "BtnSearchWord")
    field = c.child(ui.input_field("Word Field", top(0, 250, 760, 120), "Type a word", limit=40, on_end_edit=[search]))
    c.child(ui.button("Search", "SEARCH", top(0, 400, 420, 130), GREEN, [search], text_size=56))
    result = c.child(ui.label("Result", "", stretch(left=70, top=560, right=70, bottom=210), size=40, color=INK,
                              outline=None))
    m.add("WordSearch", TextField=field.ref("InputField"), Result=result.ref("Text"))
    c.child(ui.button("Close", "CLOSE", bottom(0, 50, 360, 130), ORANGE, [hide(m)]))
    return m


def settings_panel(scene: Scene) -> Obj:
    m = modal("Settings Panel")
    c = m.child(card("Card", at(0, 0, 860, 760), "SETTINGS", title_color=BLUE))
    sliders = []
    for i, (name, text, method) in enumerate((("Music", "MUSIC", "MusicTuner"), ("Sound", "EFFECTS", "SoundTuner"))):
        y = 210 + 190 * i
        c.child(ui.label(f"{name} Label", text, top(0, y, 700, 64), size=50, color=INK, outline=None, align="left"))
        s = c.child(ui.slider(f"{name} Slider 2", top(0, y + 80, 700, 60),
                              [call(scene.sound, "SoundManager", method, dynamic=True)]))
        sliders.append(s)
    scene.music_slider2, scene.sound_slider2 = sliders
    c.child(ui.button("Close", "CLOSE", bottom(0, 50, 360, 130), GREEN, [scene.gm_call("HidePanel", m.ref())]))
    return m


def character_panel(scene: Scene) -> Obj:
    p = ui.container("Character Selection Panel", stretch(), active=False)
    p.child(ui.label("Title", "CHARACTERS", top(0, 60, 900, 140), size=110, color=YELLOW))
    p.child(balance("Coins", at(0, 230, 320, 100, anchor=(0.5, 0), pivot=(0.5, 0)), PICKUP_COIN))
    scene.lock = p.child(ui.image("Lock", at(210, -250, 150, 150), sprite="Lock", color="#ffd23f"))
    p.child(ui.button("Previous", "<", at(90, 0, 150, 150, anchor=(0, 0.5), pivot=(0, 0.5)), "#2b2140b0",
                      [scene.gm_call("btnPreviousCharacter")], text_size=110, corner=75))
    p.child(ui.button("Next", ">", at(-90, 0, 150, 150, anchor=(1, 0.5), pivot=(1, 0.5)), "#2b2140b0",
                      [scene.gm_call("btnNextCharacter")], text_size=110, corner=75))
    # The price sits under the balance, clear of the character on show.
    scene.price_bg = price = p.child(ui.pill("Price", top(0, 350, 360, 110), "Coin", "#2b2140d0", text="500"))
    scene.price_text = price.text()
    scene.buy = p.child(ui.button("Buy", "BUY", bottom(0, 480, 460, 140), ORANGE, [scene.gm_call("btnPurchaseCharacter")],
                                  text_size=70))
    select = p.child(ui.button("Select", "Select", bottom(0, 300, 520, 150), GREEN, [scene.gm_call("btnSelectCharacter")],
                               text_size=72))
    scene.selection_text = select.text()
    p.child(ui.button("Back", "BACK", bottom(0, 100, 360, 130), BLUE, [scene.gm_call("btnBack")], text_size=56))
    return p


# ---------------------------------------------------------------- the run

def gameplay_hud(scene: Scene) -> Obj:
    g = ui.container("GamePlay", stretch(), active=False)
    header = g.child(ui.label("Level Header", "Level : 1", top(0, 40, 420, 104), size=70, color=YELLOW))
    g.child(balance("Coins", at(40, 166, 320, 90, anchor=(0, 0), pivot=(0, 0)), PICKUP_COIN))
    g.child(balance("Gems", at(-40, 166, 320, 90, anchor=(1, 0), pivot=(1, 0)), PICKUP_GEM))
    # The level's instructions sit at the bottom, over the stretch of track the runner has already
    # passed: the top holds the counters, the collected letters and the lost-letter labels below
    # them, and the middle shows what is coming.
    instructions = g.child(ui.label("Instructions", "", bottom(0, 110, 960, 124), size=42))
    g.child(ui.button("Pause", "", at(-40, 40, 130, 130, anchor=(1, 0), pivot=(1, 0)), "#2b2140b0",
                      [scene.gm_call("btnPause")], corner=65, icon="Pause"))
    bar = g.child(ui.image("Letters Bar", top(0, 286, 760, 120), color="#2b214080", corner=60))
    collected = bar.child(ui.label("Collected Letters", "", stretch(left=30, right=30), size=92, color=WHITE))
    drops = []
    for name, x, y in (("Drop Letter", 330, 400), ("Second Drop Letter", 420, 440)):
        d = g.child(ui.label(name, "", top(x, y, 140, 140), size=120, color=RED, active=False))
        d.add("Animator", controller="Animations/DropLetter")
        d.add("EnemyAI", EnemyAnim=d.ref("Animator"))
        drops.append(d)
    scene.level_header, scene.instructions, scene.collected = header, instructions, collected
    scene.drop, scene.drop2 = drops
    return g


def slide_area() -> Obj:
    """The touch area for steering: the whole screen, under every button."""
    return ui.image("Slide Area", stretch(), color="#00000000", raycast=True, corner=0).add("SlideArea")


def pause_panel(scene: Scene) -> Obj:
    m = modal("Pause Panel")
    c = m.child(card("Card", at(0, 0, 860, 1180), "PAUSED", title_color=BLUE))
    sliders = []
    for i, (name, text) in enumerate((("Music", "MUSIC"), ("Sound", "EFFECTS"))):
        y = 210 + 190 * i
        c.child(ui.label(f"{name} Label", text, top(0, y, 700, 64), size=50, color=INK, outline=None, align="left"))
        sliders.append(c.child(ui.slider(f"{name} Slider", top(0, y + 80, 700, 60))))
    scene.music_slider, scene.sound_slider = sliders
    c.child(ui.button("Resume", "RESUME", bottom(0, 400, 560, 150), GREEN, [scene.gm_call("btnResume")], text_size=72,
                      icon="Play"))
    c.child(ui.button("Retry", "RETRY", bottom(-150, 220, 260, 130), ORANGE, [scene.gm_call("Retry")], text_size=52))
    c.child(ui.button("Menu", "MENU", bottom(150, 220, 260, 130), PURPLE, [scene.gm_call("btnMainMenu")], text_size=52))
    c.child(ui.label("Tip", "The clock stops while you rest.", bottom(0, 70, 760, 70), size=38, color=INK, outline=None))
    return m


# ---------------------------------------------------------------- spelling and the end

def spelling_panel(scene: Scene) -> Obj:
    """Over the top of the screen, so that the thinking runner stays in sight below it; it starts
    below the header row (level, timer, pause) and covers the counters."""
    p = ui.container("Spelling Panel", stretch(), active=False)
    c = p.child(ui.panel("Card", top(0, 160, 1010, 826), color=CARD, corner=56))
    c.child(ui.label("Title", "SPELL A WORD!", top(0, 18, 900, 100), size=76, color=PURPLE))
    c.child(ui.label("Prompt", "Tap or type your letters, then check.", top(0, 112, 900, 50), size=38, color=INK,
                     outline=None))
    word_box = c.child(ui.image("Word Box", top(0, 170, 920, 130), color="#ffffff", corner=40))
    word = word_box.child(ui.label("Word", "", stretch(left=20, right=20), size=92, color=INK, outline=None))
    result = c.child(ui.label("Result", "", top(0, 306, 900, 50), size=40, color=RED, outline=None))
    buttons, labels = [], []
    per_row, side, gap, row_gap = 7, 114, 126, 124
    # The grid closes up as letters are used: hidden buttons leave no holes.
    grid = c.child(ui.container("Letters", top(0, 366, per_row * gap, 2 * row_gap)))
    grid.add("GridLayout", cellSize=[side, side], spacing=[gap - side, row_gap - side], columns=per_row)
    for i in range(LETTER_SLOTS):
        b = grid.child(ui.button(f"Letter {i + 1}", "", top(0, 0, side, side), ORANGE, [], text_size=78,
                                 corner=30, active=False))
        buttons.append(b)
        labels.append(b.text())
    reset = c.child(ui.button("Reset", "RESET", top(-310, 624, 290, 116), RED, [scene.gm_call("BtnResetWord")],
                              text_size=50, active=False))
    c.child(ui.button("Hint", "HINT", top(0, 624, 290, 116), BLUE, [scene.gm_call("BtnHint")], text_size=54))
    c.child(ui.button("Check", "CHECK", top(310, 624, 290, 116), GREEN, [scene.gm_call("BtnCheckWord")], text_size=54))
    hint = c.child(ui.label("Hint Text", "Hint: ", top(0, 750, 900, 64), size=48, color=BLUE, outline=None))
    scene.spelling = dict(SpellingPanel=p.ref(), SpellingText=word.ref("Text"), GuessResultText=result.ref("Text"),
                          LetterButtons=[b.ref("Button") for b in buttons], LetterText=[t.ref("Text") for t in labels],
                          ResetButton=reset.ref())
    scene.hint_text = hint
    return p


def complete_panel(scene: Scene) -> Obj:
    m = modal("Level Complete Panel")
    c = m.child(ui.panel("Card", at(0, 60, 900, 1280), color=CARD, corner=56))
    scene.complete_box = c.child(ui.image("Badge", top(0, -120, 300, 300), sprite="Star", color=YELLOW))
    c.child(ui.label("Title", "GOOD RUN!", top(0, 200, 820, 130), size=100, color=GREEN))
    reward = c.child(ui.label("Reward", "0+", top(40, 350, 500, 150), size=130, color=ORANGE))
    c.child(ui.image("Reward Coin", top(-250, 370, 110, 110), sprite="Coin", color=WHITE))
    counter = c.child(balance("Balance", top(0, 540, 340, 100), PICKUP_COIN))
    scene.coins_destination = counter.children[0]  # the coin icon of the balance
    scene.next_button = c.child(ui.button("Next", "NEXT", bottom(0, 420, 560, 160), GREEN, [scene.gm_call("NextLevel")],
                                          text_size=80, icon="Play"))
    scene.get2x = c.child(ui.button("Double Reward", "2X COINS", bottom(0, 250, 560, 130), PURPLE,
                                    [scene.gm_call("Btn2xReward")], text_size=56, icon="Coin", active=False))
    scene.retry_complete = c.child(ui.button("Retry", "RETRY", bottom(0, 250, 560, 130), ORANGE,
                                             [scene.gm_call("Retry")], text_size=56, active=False))
    c.child(ui.button("Menu", "MENU", bottom(0, 80, 360, 120), BLUE, [scene.gm_call("btnMainMenu")], text_size=52))
    scene.reward_text = reward
    return m


def fail_panel(scene: Scene) -> Obj:
    m = modal("Level Fail Panel")
    c = m.child(ui.panel("Card", at(0, 60, 900, 1140), color=CARD, corner=56))
    c.child(ui.image("Badge", top(0, -120, 300, 300), sprite="Cross", color=RED))
    c.child(ui.label("Title", "LEVEL FAILED", top(0, 200, 820, 130), size=96, color=RED))
    c.child(ui.label("Message", "Out of letters or out of time.\nHave another go!", top(0, 350, 760, 160), size=46,
                     color=INK, outline=None))
    c.child(ui.button("Retry", "RETRY", bottom(0, 420, 560, 160), GREEN, [scene.gm_call("Retry")], text_size=80))
    c.child(ui.button("Skip", "SKIP LEVEL", bottom(0, 250, 560, 130), PURPLE, [scene.gm_call("BtnSkipLevel")],
                      text_size=52, icon="Arrow"))
    c.child(ui.button("Menu", "MENU", bottom(0, 80, 360, 120), BLUE, [scene.gm_call("btnMainMenu")], text_size=52))
    return m


# ---------------------------------------------------------------- the world

def start_island() -> Obj:
    """The ground under the runner before the level is switched on, and the menu's backdrop."""
    island = Obj("Start Island")
    grass = island.child(box("Grass", "Grass", pos=(0, -0.52, -13), scale=(40, 1, 54), tag="Ground"))
    box_collider(grass)
    island.child(box("Water", "Water", pos=(0, -1.6, -10), scale=(120, 0.2, 120), shadows=False))
    island.child(prim("Start Disc", "Cylinder", "PodiumGold", pos=(0, -0.04, START_Z), scale=(2.2, 0.06, 2.2)))
    for x, z in ((-6, 4), (7, 2), (-9, -8), (9, -12), (-6.5, 13.5), (6.5, 12.5)):
        palm = island.child(Obj("Palm", pos=(x, 0, z)))
        palm.child(prim("Trunk", "Cylinder", "Wood", pos=(0, 1.8, 0), scale=(0.35, 3.6, 0.35), rot=(0, 0, 5)))
        for j, (dx, dz) in enumerate(((0.9, 0), (-0.9, 0.2), (0, 0.9), (0.1, -0.9))):
            palm.child(prim("Leaf", "Sphere", "Leaf", pos=(dx, 3.7, dz), scale=(1.8, 0.45, 1.1), rot=(0, j * 45, 0)))
    for i, (letter, mat) in enumerate((("W", "LetterRed"), ("O", "LetterBlue"), ("R", "LetterYellow"), ("D", "LetterGreen"))):
        block = island.child(Obj(f"Block {letter}", pos=(-2.7 + 1.8 * i, 0.5 + 0.35 * (i % 2), START_Z + 6),
                                 rot=(0, 10 * (i - 1.5), 0)))
        block.child(box("Cube", mat, scale=(1.2, 1.2, 1.2)))
        block.child(Obj("Letter", pos=(0, 0, -0.61)).add("TextMesh", text=letter, color=WHITE, outlineColor=INK,
                                                         characterSize=0.75))
    for x, z, mat in ((-3, 6, "LetterPink"), (3.5, 7, "LetterYellow"), (-2.5, 12.5, "LetterPurple"), (2.8, 13, "LetterRed")):
        island.child(prim("Flower", "Sphere", mat, pos=(x, 0.15, z), scale=(0.4, 0.4, 0.4)))
    return island


def cameras() -> tuple[Obj, Obj]:
    # The menu looks at the runner's face from the track side, with the sun behind the camera.
    menu = Obj("Main Menu Camera", pos=(0, 2.9, START_Z - 5.4), rot=(18, 0, 0)).add("Camera", fieldOfView=55)
    play = Obj("Gameplay Camera", pos=(0, 5.6, START_Z - 7.5), rot=(24, 0, 0), active=False)
    play.add("Camera", fieldOfView=60, farClip=320)
    play.add("CameraScript", PlayerDistance=7.5, TargetX=0)
    return menu, play


def sound_manager(scene: Scene) -> Obj:
    s = scene.sound
    sources = {  # field -> (clip, looping)
        "BGSound": ("music_loop", True), "ButtonSound": ("button", False), "LevelCompleteSound": ("level_complete", False),
        "LevelFailSound": ("level_fail", False), "LevelsRewardSound": ("level_reward", False),
        "FootStepSound": ("footstep_1", False), "CoinsSound": ("coins", False), "SpellingPanelSound": ("spelling_panel", False),
        "StartSound": ("level_start", False), "HitSound": ("hit", False), "PickupSound": ("pickup", False),
        "JumpSound": ("jump", False), "LetterPickSource": ("letter", False),
    }
    fields = {}
    for field, (clip, loop) in sources.items():
        src = s.child(Obj(field))
        if loop:
            src.add("AudioSource", clip="Sounds/" + clip, volume=0.6, loop=True, playOnAwake=True)
        else:
            src.add("AudioSource", clip="Sounds/" + clip)
        fields[field] = src.ref("AudioSource")
    s.add("SoundManager", **fields, MusicSlider=scene.music_slider.ref("Slider"),
          SoundSlider=scene.sound_slider.ref("Slider"), MusicSlider2=scene.music_slider2.ref("Slider"),
          SoundSlider2=scene.sound_slider2.ref("Slider"))
    return s


def effects() -> dict[str, Obj]:
    """Template assets of the particle pool; each switches its own object off when it has played."""
    burst = Obj("Letter Burst").add("ParticleSystem", count=28, duration=0.7, startSpeed=5, startSize=0.18,
                                    gravity=3, shape=0, stopAction=1, playOnEnable=True)
    confetti = Obj("Confetti").add("ParticleSystem", randomColors=True, count=140, duration=2.5, startSpeed=10,
                                   startSize=0.16, gravity=5, shape=2, stopAction=1, playOnEnable=True)
    blast = Obj("Blast").add("ParticleSystem", startColor="#ffb347", count=45, duration=0.8, startSpeed=7,
                             startSize=0.26, gravity=6, shape=0, stopAction=1, playOnEnable=True)
    return {"Effects/LetterBurst": burst, "Effects/Confetti": confetti, "Effects/Blast": blast}


def coin_icon() -> Obj:
    return Obj("Coin Icon").add("UIRect", **at(0, 0, 84, 84)).add("Image", sprite="Coin", color=WHITE, raycastTarget=False)


def ambience() -> Obj:
    a = Obj("Ambience")
    a.add("ColorChanger", timeLeft=8, TargetColors=["#ffd36b", "#ffc2a8", "#c9f0a0", "#ffe08a"], TrackMaterial="TrackGround")
    a.add("SkyboxColorChanger", timeLeft=10, TargetColors=["#ffffff", "#fff0f6", "#f2fbff", "#fff8e6"])
    return a


# ---------------------------------------------------------------- the scene

def build() -> list[Obj]:
    scene = Scene()
    hud = ui.canvas("HUD Canvas", sort_order=0)
    slide = hud.child(slide_area())
    menu = hud.child(main_menu(scene))
    play_hud = hud.child(gameplay_hud(scene))

    panels = ui.canvas("Panel Canvas", sort_order=10)
    shop = panels.child(character_panel(scene))
    coins_popup = panels.child(popup(scene, "Coins Purchase Panel", "NOT ENOUGH COINS",
                                     "Finish levels and pick up coins on the track to earn more.", title_size=64))
    buy_popup = panels.child(popup(scene, "Purchase Character Pop Up", "LOCKED",
                                   "Buy this character before you can run with it."))
    panels.child(scene.settings_panel)
    panels.child(scene.word_search_panel)
    pause = panels.child(pause_panel(scene))
    spell = panels.child(spelling_panel(scene))
    complete = panels.child(complete_panel(scene))
    failed = panels.child(fail_panel(scene))

    fx = ui.canvas("Effects Canvas", sort_order=20)
    reward_parent = fx.child(ui.container("Reward Coins", stretch()))

    light = Obj("Directional Light", rot=(50, -35, 0)).add("Light", color="#fff4e0", intensity=1.1, shadows=True)
    menu_cam, play_cam = cameras()
    holder = Obj("Character Holder", pos=(0, 0, START_Z))
    holder.kids(*characters.build_all())
    for c in holder.children:
        c.rot = (0, 180, 0)  # facing the menu camera; play turns the runner down the track
    purchase_fx = Obj("Purchase Effect", pos=(0, 1.2, START_Z)).add(
        "ParticleSystem", randomColors=True, count=80, duration=1.4, startSpeed=6, startSize=0.14, gravity=4, shape=0,
        stopAction=0, playOnEnable=False)
    particles = Obj("Particles Handler").add("ParticlesHandler", LetterPickParticles="@Effects/LetterBurst:ParticleSystem",
                                             ConfettiFX="@Effects/Confetti", BlastParticles="@Effects/Blast")

    scene.levels.add("LevelManager", LevelTextHeader=scene.level_header.ref("Text"), LevelsMessage="Level : ",
                     TestLevel=False, TestLevelNumber=1, InstructionsText=scene.instructions.ref("Text"))
    area = dict(scene.spelling, CollectedLetterText=scene.collected.ref("Text"), DropLeterObject=scene.drop.ref("Text"),
                SecondaryDropLeterObject=scene.drop2.ref("Text"))
    area = {k: area[k] for k in ("SpellingPanel", "SpellingText", "GuessResultText", "LetterButtons", "LetterText",
                                 "CollectedLetterText", "DropLeterObject", "SecondaryDropLeterObject", "ResetButton")}
    scene.gm.add(
        "GameManager", SpellingBeeArea=area, MainMenuCamera=menu_cam.ref(), GameplayCamera=play_cam.ref(),
        RewardText=scene.reward_text.ref("Text"), CharacterSelectionPanel=shop.ref(), MainMenuPanel=menu.ref(),
        GamePlay=play_hud.ref(), PausePanel=pause.ref(), LevelCompletePanel=complete.ref(), LevelFailPanel=failed.ref(),
        LevelCompleteBox=scene.complete_box.ref("Image"), FailPanel="Cross", CompletePanel="Star",
        RetryBtn_CompletePanel=scene.retry_complete.ref(), Get2xBtn=scene.get2x.ref(), PanelDelay=1.5,
        LevelManagerObject=scene.levels.ref("LevelManager"), CharacterHolder=holder.ref(),
        CoinsPurchasePanel=coins_popup.ref(), PurchaeCharacterPopUp=buy_popup.ref(), BuyButton=scene.buy.ref(),
        CharacterLockObject=scene.lock.ref(), PriceBG=scene.price_bg.ref(), RewardCoins=0, CharacterIndex=0,
        CoinsPriceText=scene.price_text.ref("Text"), CharacterSelectionText=scene.selection_text.ref("Text"),
        CharacterCoinsPrice=PRICES, NumberOfFreeCharacters=FREE_CHARACTERS, FreeCoins=0,
        PurchaseParticleEffect=purchase_fx.ref("ParticleSystem"), RewardPrefabParent=reward_parent.ref(),
        CoinsPrefab="@Prefabs/CoinIcon", CoinsDestination=scene.coins_destination.ref(),
        HintText=scene.hint_text.ref("Text"), WordToType="smart")
    sound_manager(scene)
    assert len(holder.children) == len(PRICES), "one price per character"
    del slide
    return [light, menu_cam, play_cam, scene.gm, scene.levels, scene.sound, particles, ambience(), start_island(),
            holder, purchase_fx, dictionary(), hud, panels, fx]


def write(assets: str) -> list[str]:
    """Writes the scene and its templates under <assets>; returns the paths written."""
    written = [write_scene(os.path.join(assets, "Scenes", "Gameplay.json"), build(), sky="Sky")]
    written.append(write_template(os.path.join(assets, "Resources", "Prefabs", "CoinIcon.json"), coin_icon()))
    for name, root in effects().items():
        written.append(write_template(os.path.join(assets, "Resources", name + ".json"), root))
    return written

