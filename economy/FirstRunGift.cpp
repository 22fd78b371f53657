/*
 * Checks the first-run mark and writes the gift together with that mark, returning whether the
 * store accepted the transaction.
 */
#include "economy/FirstRunGift.h"

#include "core/Constants.h"

namespace wr {

bool FirstRunGift::firstTimeReads(const PreferenceStore& prefs, int value) {
    return prefs.getInt(Constants::FirstTimeCheckKey, 0) == value;
}

bool FirstRunGift::give(PreferenceStore& prefs, int freeCharacters, const std::vector<Supply>& supplies) {
    return prefs.transaction([&](PreferenceStore::Batch& b) {
        // Amounts are set, not added: a supply of 5 replaces a stored 8.
        for (const Supply& s : supplies) b.setInt(s.key, s.amount);
        for (int i = 0; i < freeCharacters; ++i) b.setInt(Constants::purchasedCharacterKey(i), 1);
        b.setInt(Constants::FirstTimeCheckKey, 1);
    });
}

} // namespace wr
