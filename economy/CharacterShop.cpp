#include "economy/CharacterShop.h"

#include "core/Constants.h"

namespace wr {

namespace {

const Color kSelectedColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const Color kSelectedOutline{0, 1, 0, 1};
const Color kUnselectedColor{1, 1, 1, 1};
const Color kUnselectedOutline{0, 0, 0, 1};

} // namespace

bool CharacterShop::owned(int character) const {
    return prefs_.getInt(Constants::purchasedCharacterKey(character), 0) == 1;
}

bool CharacterShop::hasPrice(int character) const {
    return character >= 0 && character < static_cast<int>(prices_.size());
}

int CharacterShop::price(int character) const { return prices_[static_cast<std::size_t>(character)]; }

bool CharacterShop::isSelected(int character) const {
    return character == prefs_.getInt(Constants::SelectedCharacterKey, 0);
}

void CharacterShop::showSelection(Text& label, bool selected) {
    label.text = selected ? Constants::SelectedTextMeassage : Constants::UnSelectedTextMeassage;
    label.color = selected ? kSelectedColor : kUnselectedColor;
    if (label.outline) label.outlineColor = selected ? kSelectedOutline : kUnselectedOutline;
}

} // namespace wr
