"""Writes the shared materials, Assets/Materials/<Name>.json: {"shader", "colors", "textures", "offsets"}.

One bright, cheerful palette for the whole game; scenes and levels refer to these names.
"""
import os

from tools.scenegen.scenelib.objects import Json, write_json

LIT = {
    # Track.
    "TrackGround": "#ffd36b",
    "TrackStripe": "#fff4d6",
    "TrackEdge": "#ff9f5a",
    "Wall": "#ff6fa5",
    "WallTop": "#ffe3ef",
    "Grass": "#86e06a",
    "Sand": "#ffe7b0",
    "Wood": "#c98a5b",
    "Leaf": "#3fc46a",
    "Rock": "#b9b4d9",
    # Obstacles and pads.
    "Hurdle": "#ff7a3d",
    "HurdleStripe": "#ffffff",
    "Crate": "#9d6bff",
    "CrateBand": "#ffd84d",
    "Blocker": "#ef3e55",
    "BlockerStripe": "#ffffff",
    "JumpPad": "#1fd6b4",
    "JumpPadRim": "#0e8f87",
    "JumpPadArrow": "#ffffff",
    "BoostPad": "#4da3ff",
    # Pickups.
    "CoinGold": "#ffc21a",
    "Gem": "#38e1ff",
    "LetterRed": "#ff5a63",
    "LetterOrange": "#ff9a3c",
    "LetterYellow": "#ffd23f",
    "LetterGreen": "#7ccf35",
    "LetterBlue": "#2f9bff",
    "LetterPurple": "#a064ff",
    "LetterPink": "#ff6fcf",
    "LetterBase": "#ffffff",
    # Finish and podium.
    "FinishWhite": "#ffffff",
    "FinishDark": "#2b2140",
    "PodiumGold": "#ffcf3a",
    "PodiumSilver": "#d9e1f2",
    "PodiumBronze": "#e49a5c",
    "Stage": "#7f6bff",
    "Gate1": "#9aa3b5",
    "Gate2": "#b0b8c8",
    "Gate3": "#5fd35f",
    "Gate4": "#2fc4ff",
    "Gate5": "#7b6cff",
    "Gate6": "#ff5fc8",
    "Gate7": "#ffb020",
    "Balloon": "#ff5f7a",
    # Characters.
    "CharSkin": "#ffd2b0",
    "CharSkinDark": "#c98b62",
    "CharEye": "#241b35",
    "CharWhite": "#ffffff",
    "CharRed": "#ff4d5e",
    "CharOrange": "#ff9433",
    "CharYellow": "#ffd83d",
    "CharGreen": "#45d17a",
    "CharMint": "#8ff0cf",
    "CharBlue": "#3c8dff",
    "CharNavy": "#2c3e8f",
    "CharPink": "#ff8fd0",
    "CharPurple": "#9c6bff",
    "CharMetal": "#b8c4d8",
    "CharVisor": "#4dfff0",
    "CharBlack": "#2e2a3d",
    "CharBrown": "#8a5a3c",
    "CharGold": "#ffc83a",
    "CharGlass": "#d8f4ff59",
}

SPECIAL: dict[str, dict[str, Json]] = {
    "Sky": {"shader": "Sky", "colors": {"_TopColor": "#4fb6ff", "_HorizonColor": "#c4ecff",
                                        "_BottomColor": "#ffe4f6", "_Tint": "#ffffff"}},
    "Water": {"shader": "Water", "colors": {"_Color": "#3cc8f2", "_FoamColor": "#e9fbff"},
              "textures": {"_MainTex": "Ripples"}, "offsets": {"_MainTex": [0, 0]}},
}


def write(assets: str) -> list[str]:
    """Writes <assets>/Materials/<Name>.json; returns the paths written."""
    out_dir = os.path.join(assets, "Materials")
    written = []
    for name, color in LIT.items():
        written.append(write_json(os.path.join(out_dir, name + ".json"), {"shader": "Lit", "colors": {"_Color": color}}))
    for name, doc in SPECIAL.items():
        written.append(write_json(os.path.join(out_dir, name + ".json"), doc))
    return written


