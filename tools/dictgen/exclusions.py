"""Words left out of the game's dictionary on review: offensive words that WordNet does not mark
with an offensive usage domain in every sense, and abbreviations that are spelled like words.

A word whose everyday sense is harmless stays in even when it has an offensive one (cock, a
rooster; dyke, a sea wall; queer, strange; retard, to slow down); a word whose everyday sense is
an obscenity or a slur goes, with its inflected forms."""
from __future__ import annotations

# The usage domains (lemmas of WordNet noun synsets) whose words are offensive.
OFFENSIVE_DOMAINS = ("ethnic_slur", "obscenity", "vulgarism", "disparagement", "derogation")

OFFENSIVE_WORDS: frozenset[str] = frozenset("""
    arse arsehole arseholes asshole assholes bastard bastards bitch bitches bitchy bollock bollocks
    bugger buggers bullshit clit crap crappy cunt cunts dickhead dildo faggot faggots fuck fucked
    fucker fuckers fucking fucks gook gooks gyp homo homos jerkoff kike kikes minge motherfucker
    mulatto mulattoes negro negroes nigger niggers piss pissed pisser pisses pissing pussy skank slut
    sluts squaw titties tosser twat wank wanker wetback whore whores
""".split())

# Abbreviations that WordNet writes in lower case and that contain a vowel (those without one are
# left out by rule): units and Latin shortenings a player would not spell as a word.
ABBREVIATIONS: frozenset[str] = frozenset("""
    bpi dag dal diam emf eq ie inst kbit meq msec myg mym otc oz prox rbi ult
""".split())
