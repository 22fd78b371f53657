"""Writes Assets/Scenes/CharacterSelection.json: the stand-alone character scene.

The same characters as the gameplay scene, in the same order and at the same prices, stand one at
a time on the island's start disc. Arrows browse; BUY, SELECT (its tick shows the selected
character), BACK to the main menu, PLAY through the loading scene. Beside the coin balance, and in
the not-enough-coins pop-up, FREE COINS adds RewardCoins to the balance each time it is pressed.
"""
import os

from tools.scenegen import characters, gameplay, menus
from tools.scenegen.gameplay import BLUE, GREEN, ORANGE, YELLOW
from tools.scenegen.scenelib import ui
from tools.scenegen.scenelib.objects import Json, Obj, call, write_scene
from tools.scenegen.scenelib.ui import at, bottom, stretch, top

FREE_COINS = 100


def build() -> list[Obj]:
    shop = Obj("CharacterSelection")

    def shop_call(method: str, arg: Json = None) -> dict[str, Json]:
        return call(shop, "CharacterSelection", method, arg)

    stand = Obj("Character Models", pos=(0, 0, menus.START_Z))
    models = [stand.child(characters.build_show_model(look, active=False)) for look in characters.LOOKS]
    for m in models:
        m.rot = (0, 180, 0)  # facing the camera

    canvas = ui.canvas("Characters Canvas")
    screen = canvas.child(ui.container("Character Screen", stretch()))
    screen.child(ui.label("Title", "CHARACTERS", top(0, 60, 900, 140), size=110, color=YELLOW))
    balance = screen.child(gameplay.balance("Coins", at(-200, 230, 300, 100, anchor=(0.5, 0), pivot=(0.5, 0)),
                                            gameplay.PICKUP_COIN))
    free = ui.button("Free Coins", f"+{FREE_COINS} FREE", at(200, 230, 400, 100, anchor=(0.5, 0), pivot=(0.5, 0)), GREEN,
                     [shop_call("GetFreeCoins")], text_size=42, corner=50, icon="Coin")
    screen.child(free)
    lock = screen.child(ui.image("Lock", at(210, -250, 150, 150), sprite="Lock", color=YELLOW))
    screen.child(ui.button("Previous", "<", at(90, 0, 150, 150, anchor=(0, 0.5), pivot=(0, 0.5)), "#2b2140b0",
                           [shop_call("btnPreviousCharacter")], text_size=110, corner=75))
    screen.child(ui.button("Next", ">", at(-90, 0, 150, 150, anchor=(1, 0.5), pivot=(1, 0.5)), "#2b2140b0",
                           [shop_call("btnNextCharacter")], text_size=110, corner=75))
    # The price sits under the balance, clear of the character on show.
    price = screen.child(ui.label("Price", "Coins Price=0", top(0, 350, 800, 100), size=64, color=YELLOW))
    buy = screen.child(ui.button("Buy", "BUY", bottom(0, gameplay.BANNER_ROOM + 400, 460, 140), ORANGE, [shop_call("btnPurchaseCharacter")],
                                 text_size=70, icon="Coin"))
    select = screen.child(ui.button("Select", "SELECT", bottom(0, gameplay.BANNER_ROOM + 220, 520, 150), GREEN,
                                    [shop_call("btnSelectCharacter")], text_size=72, icon="Ring"))
    screen.child(ui.button("Back", "BACK", bottom(-210, gameplay.BANNER_ROOM + 20, 380, 130), BLUE, [shop_call("btnBack")], text_size=56))
    screen.child(ui.button("Play", "PLAY", bottom(210, gameplay.BANNER_ROOM + 20, 380, 130), GREEN, [shop_call("btnNext")], text_size=56,
                           icon="Play"))

    panels = ui.canvas("Panel Canvas", sort_order=10)

    def hide(panel: Obj) -> dict[str, Json]:
        return shop_call("HidePanel", panel.ref())

    def take_free_coins(panel: Obj) -> list[ui.Widget]:
        return [ui.button("Free Coins", f"+{FREE_COINS} FREE COINS", bottom(0, 220, 560, 130), ORANGE,
                          [shop_call("GetFreeCoins"), hide(panel)], text_size=50, icon="Coin")]

    coins = panels.child(menus.popup("Coins Purchase Panel", "NOT ENOUGH COINS",
                                     "Finish levels and pick up coins on the track, or take free coins.", hide,
                                     title_size=64, extra=take_free_coins, height=820))
    locked = panels.child(menus.popup("Purchase Character Pop Up", "LOCKED",
                                      "Buy this character before you can run with it.", hide))

    shop.add("CharacterSelection", CoinsPurchasePanel=coins.ref(), PurchaeCharacterPopUp=locked.ref(), BuyButton=buy.ref(),
             CharacterLockObject=lock.ref(), RewardCoins=FREE_COINS, CharacterIndex=0, CoinsPriceText=price.ref("Text"),
             SelectionButtonImage=select.children[0].ref("Image"), SelectedSprite="Check", UnSelectedSprite="Ring",
             CharacterModels=[m.ref() for m in models], CharacterCoinsPrice=characters.PRICES)
    assert len(models) == len(characters.PRICES), "one price per character"
    # Free coins fly from the middle of the screen into the balance.
    fx = ui.canvas("Effects Canvas", sort_order=20)
    flight = fx.child(ui.container("Reward Coins", stretch()))
    effect = Obj("Coins Effect").add("CoinsEffect", RewardPrefabParent=flight.ref(), CoinsPrefab="@Prefabs/CoinIcon",
                                     CoinsDestination=balance.ref())
    return [shop, effect, menus.sound_manager(), *menus.world(), stand, canvas, panels, fx]


def write(assets: str) -> list[str]:
    """Writes <assets>/Scenes/CharacterSelection.json; returns the path written."""
    return [write_scene(os.path.join(assets, "Scenes", "CharacterSelection.json"), build(), sky="Sky")]
