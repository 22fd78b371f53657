"""Every sound the game plays: its file name, how it is made, what it is for, and the sound
manager field that plays it (written into the sounds' README)."""
from dataclasses import dataclass
from typing import Callable

from tools.sfxgen import effects
from tools.sfxgen.dsp import Buffer
from tools.sfxgen.music import BARS, BPM, make_music


@dataclass(frozen=True)
class Sound:
    name: str
    make: Callable[[], Buffer]
    description: str


SOUNDS = [
    Sound("button", effects.make_button, "soft click for every UI button and the spelling panel's letter buttons"),
    Sound("level_start", effects.make_level_start, "rising jingle when a level starts"),
    Sound("level_fail", effects.make_level_fail, "sad descending phrase when a level is lost or a word is rejected"),
    Sound("level_complete", effects.make_level_complete,
          "happy fanfare when the level-completion trigger is reached"),
    Sound("level_reward", effects.make_level_reward, "treasure shimmer for the level reward"),
    Sound("footstep_1", lambda: effects.make_footstep(111, 88.0), "soft footstep thump of the running character"),
    Sound("footstep_2", lambda: effects.make_footstep(112, 100.0), "second footstep variant, slightly higher"),
    Sound("coins", effects.make_coins, "cascade of coin chings as reward coins fly into the counter"),
    Sound("spelling_panel", effects.make_spelling_panel, "whoosh and chime when the spelling panel opens"),
    Sound("hit", effects.make_hit, "thud and crunch when the character hits a hurdle"),
    Sound("pickup", effects.make_pickup, "sparkly chime for a coin or gem picked up on the track"),
    Sound("jump", effects.make_jump, "springy boing when the character bounces on a jump pad"),
    Sound("letter", effects.make_letter, "bright pluck when a letter is picked up"),
    Sound("whoosh", effects.make_whoosh, "spare airy swoosh for panel or camera moves"),
    Sound("music_loop", make_music, "background music, %d bars at %d BPM, loops seamlessly" % (BARS, BPM)),
]

MANAGER_FIELD = {
    "button": "ButtonSound", "level_start": "StartSound", "level_fail": "LevelFailSound",
    "level_complete": "LevelCompleteSound", "level_reward": "LevelsRewardSound",
    "footstep_1": "FootStepSound", "coins": "CoinsSound", "spelling_panel": "SpellingPanelSound",
    "hit": "HitSound", "pickup": "PickupSound", "jump": "JumpSound", "letter": "LetterPickSource",
    "music_loop": "BGSound",
}
