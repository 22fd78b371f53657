#pragma once
// The gifts of a player's first run: characters 0 to freeCharacters - 1 become owned and each
// supply (a preference key and an amount) is written, then "First Time" is set to 1, all in one
// transaction, so a kill in the middle leaves no half-given gift (the next start gives it whole).
// Whether the gift is due is the caller's rule: the game manager gives when "First Time" reads 0,
// the main menu whenever it does not read 1.
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

namespace wr {

class FirstRunGift {
public:
    struct Supply {
        std::string key;
        int amount = 0;
    };

    // True when "First Time" reads `value` (absent reads 0).
    static bool firstTimeReads(const PreferenceStore& prefs, int value);
    // Writes the supplies in order, then the characters, then "First Time" = 1.
    static bool give(PreferenceStore& prefs, int freeCharacters, const std::vector<Supply>& supplies = {});
};

} // namespace wr
