"""Writes Assets/Scenes/Splash.json, the scene the game opens first: the consent panel, the
start-up's loading screen (a looping bar while it starts, then the percentage bar of the gameplay
scene's load), and the objects that survive every scene load: the ad manager with the ads the
local ad network has the game draw (full-screen card, banner, no-ads panel) on a canvas above
every scene's own, the analytics bridge and the housekeeping (LowMemory).
"""
import os

from tools.scenegen.gameplay import BANNER_ROOM, BLUE, CARD, GREEN, ORANGE, PURPLE, YELLOW, card, modal
from tools.scenegen.loading import backdrop
from tools.scenegen.scenelib import ui
from tools.scenegen.scenelib.objects import Obj, call, write_scene
from tools.scenegen.scenelib.ui import INK, WHITE, at, bottom, stretch, top

ADS_SORT_ORDER = 100   # above every canvas of every scene
BANNER_HEIGHT = BANNER_ROOM   # reference pixels at the bottom of the screen; the scenes keep their buttons above it
LOADING_MESSAGES: list[str] = []   # each shows 3 s: a returning player reaches the menu in about 3.5 s

CONSENT_TEXT = ("Word Runner is free because it shows ads. To show them and to learn which levels are "
                "too hard, it counts levels started and finished and ads seen. Nothing is recorded "
                "before you accept.")


def ad_screen(overlay: Obj) -> tuple[Obj, Obj, Obj, Obj, Obj, Obj]:
    """The full-screen ad: a dark backdrop that swallows presses and a card with a made-up ad."""
    screen = ui.panel("Ad Screen", stretch(), color="#0d0a18e6", corner=0, active=False)
    c = screen.child(ui.panel("Card", at(0, -40, 900, 1240), color=WHITE, corner=56))
    badge = c.child(ui.image("Ad Badge", at(60, 50, 120, 70, anchor=(0, 0), pivot=(0, 0)), color="#2b2140c0",
                             corner=35))
    badge.child(ui.label("Label", "AD", stretch(), size=40))
    title = c.child(ui.label("Title", "ADVERTISEMENT", top(0, 150, 820, 110), size=76, color=PURPLE))
    art = c.child(ui.image("Art", top(0, 290, 760, 420), color="#4fb6ff", corner=48))
    for i, (letter, color) in enumerate(zip("PUZZLE", ("#ff5a63", "#ffd23f", "#7ccf35", "#a064ff", "#ff9a3c", "#ff6fcf"))):
        tile = art.child(ui.image(f"Tile {i + 1}", at(-275 + 110 * i, -60, 96, 96), color=color, corner=22))
        tile.child(ui.label("Letter", letter, stretch(), size=66))
    art.child(ui.label("Name", "WORD PUZZLE DELUXE", at(0, 90, 720, 90), size=54, color=YELLOW))
    message = c.child(ui.label("Message", "", top(0, 740, 800, 150), size=46, color=INK, outline=None))
    countdown = c.child(ui.label("Countdown", "", top(0, 910, 800, 80), size=54, color=ORANGE, outline=INK))
    close = c.child(ui.button("Close", "CLOSE", bottom(0, 60, 420, 140), GREEN,
                              [call(overlay, "AdOverlay", "BtnCloseAd")], text_size=64, icon="Cross", active=False))
    return screen, c, title, message, countdown, close


def banner() -> tuple[Obj, Obj]:
    """The bar the ad manager shows with the banner, and the banner the local network fills it with."""
    bar = ui.panel("Banner Bar", at(0, 0, 1080, BANNER_HEIGHT, anchor=(0.5, 1), pivot=(0.5, 1)), color="#2b2140",
                   corner=0, active=False)
    strip = ui.panel("Banner", at(0, -8, 1040, BANNER_HEIGHT - 16, anchor=(0.5, 1), pivot=(0.5, 1)), color="#fff4b0",
                     corner=20, active=False)
    strip.child(ui.image("Ad Badge", at(16, 0, 70, 48, anchor=(0, 0.5), pivot=(0, 0.5)), color="#2b2140c0", corner=14)
                ).child(ui.label("Label", "AD", stretch(), size=28))
    strip.child(ui.label("Text", "Word Puzzle Deluxe: a new puzzle every day!", stretch(left=110, right=20), size=32,
                         color=INK, outline=None))
    return bar, strip


def no_ads_panel(manager: Obj) -> Obj:
    m = modal("No Ads Panel")
    c = m.child(card("Card", at(0, 0, 860, 620), "NO VIDEO YET", title_color=ORANGE))
    c.child(ui.label("Message", "No video is ready right now.\nTry again in a moment!",
                     stretch(left=70, top=190, right=70, bottom=200), size=48, color=INK, outline=None))
    c.child(ui.button("OK", "OK", bottom(0, 50, 360, 130), GREEN,
                      [call(manager, "AdsManagerWrapper", "BtnDisbaleNoAdsPanel")]))
    return m


def ad_manager() -> Obj:
    manager = Obj("AdsManager")
    canvas = manager.child(ui.canvas("Ads Canvas", ADS_SORT_ORDER))
    bar, strip = banner()
    canvas.kids(bar, strip)
    no_ads = canvas.child(no_ads_panel(manager))
    screen, card_obj, title, message, countdown, close = ad_screen(canvas)
    canvas.child(screen)
    canvas.add("AdOverlay", Screen=screen.ref(), Card=card_obj.ref("Image"), Title=title.ref("Text"),
               Message=message.ref("Text"), Countdown=countdown.ref("Text"), CloseButton=close.ref(),
               Banner=strip.ref())
    manager.components.insert(0, {"type": "AdsManagerWrapper", "SdkKey": "local-sdk-key", "InterID": "inter-main",
                                  "RewardedID": "rewarded-main", "BannerID": "banner-main",
                                  "AppOpenID": "appopen-main", "TestDevices": [], "AdShown": False,
                                  "BannerBar": bar.ref(), "NoAdsAvailablePanel": no_ads.ref(),
                                  "MediationPlatform": "LocalAdNetwork"})
    return manager


def consent_panel(splash: Obj) -> Obj:
    m = modal("Consent Panel")
    c = m.child(card("Card", at(0, 0, 900, 1000), "WELCOME!", color=CARD, title_color=PURPLE))
    c.child(ui.label("Message", CONSENT_TEXT, top(0, 170, 780, 400), size=44, color=INK, outline=None))
    c.child(ui.label("Local", "Everything stays on this device.", top(0, 580, 780, 60), size=40, color=BLUE,
                     outline=None))
    c.child(ui.button("Accept", "ACCEPT", bottom(0, 220, 560, 150), GREEN,
                      [call(splash, "SplashScreen", "btnAcceptConsent")], text_size=72, icon="Check"))
    c.child(ui.button("Privacy", "PRIVACY POLICY", bottom(0, 60, 520, 120), BLUE,
                      [call(splash, "SplashScreen", "btnPrivacyPolicy")], text_size=46))
    return m


def build() -> list[Obj]:
    splash = Obj("Splash")
    canvas = ui.canvas("Splash Canvas")
    canvas.child(backdrop())
    canvas.child(ui.label("Title Word", "WORD", top(0, 560, 900, 200), size=200, color=YELLOW))
    canvas.child(ui.label("Title Runner", "RUNNER", top(0, 740, 900, 170), size=150, color=WHITE))
    loading = canvas.child(ui.container("Loading Panel", stretch(), active=False))
    track = loading.child(ui.image("Bar Track", bottom(0, 520, 820, 90), color="#2b2140c0", corner=45))
    loop = track.child(ui.image("Loop Fill", stretch(left=10, top=10, right=10, bottom=10), color=YELLOW, corner=35,
                                fill="horizontal", amount=0.0, active=False))
    loop.add("LoopingFill", Bar=loop.ref("Image"), Period=1.2)
    once = track.child(ui.image("Progress Fill", stretch(left=10, top=10, right=10, bottom=10), color="#5ad16a",
                                corner=35, fill="horizontal", amount=0.0, active=False))
    text = loading.child(ui.label("Loading Text", "GETTING READY", bottom(0, 400, 900, 100), size=64, color=WHITE))
    loading.child(ui.label("Tip", "Tip: longer words multiply your coins!", bottom(0, 200, 900, 70), size=40,
                           color=WHITE, outline=INK))
    consent = canvas.child(consent_panel(splash))
    splash.add("SplashScreen", UserConsentPanel=consent.ref(), LoadingPanel=loading.ref(), LoadingBarLoop=loop.ref(),
               LoadingBarOnce=once.ref("Image"), LoadingText=text.ref("Text"), LoadingMsgs=LOADING_MESSAGES)
    analytics = Obj("Analytics").add("MetrixAnalytics")
    housekeeping = Obj("Housekeeping").add("LowMemory")  # the scene loaded once, as the housekeeping wants
    camera = Obj("Camera").add("Camera")
    return [housekeeping, ad_manager(), analytics, camera, splash, canvas]


def write(assets: str) -> list[str]:
    """Writes <assets>/Scenes/Splash.json; returns the path written."""
    path = os.path.join(assets, "Scenes", "Splash.json")
    return [write_scene(path, build(), sky="Sky")]
