#pragma once
// The rules of the character shop, shared by every panel that sells characters: which character
// is owned, what it costs and which one is selected. Characters are numbered from 0; what is
// owned and selected is saved progress (the preference store), read afresh on every question.
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace wr {

class CharacterShop {
public:
    // `prices` by character index; `count` characters exist (the models a panel shows).
    CharacterShop(PreferenceStore& prefs, const std::vector<int>& prices, int count)
        : prefs_(prefs), prices_(prices), count_(count) {}

    int count() const { return count_; }
    bool owned(int character) const;
    bool hasPrice(int character) const;
    // The price of a character that has one (hasPrice).
    int price(int character) const;
    bool isSelected(int character) const;

    // The select button's label: "Selected" in yellow with a green outline for the selected
    // character, "Select" in white with a black outline otherwise.
    static void showSelection(Text& label, bool selected);

private:
    PreferenceStore& prefs_;
    const std::vector<int>& prices_;
    int count_;
};

} // namespace wr
