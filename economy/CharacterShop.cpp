/*
 * Answers the shop's questions from the preference store and the scene's price list, and writes
 * purchases, selections and free coins back. Two ranges matter: the price list bounds what can be
 * bought, while the model count bounds browsing and the selection. price() does no check of its
 * own, so hasPrice() comes before it, as in buy(); select() needs the ownership that buy() saves.
 */
#include "economy/CharacterShop.h"

#include <climits>

#include "core/Balance.h"
#include "core/Constants.h"
#include "platform/log/Log.h"

namespace wr {

namespace {

// The in-scene panel in economy/GameManagerCharacters.cpp has its own copies of these four
// colours; change both together to keep the labels alike.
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

int CharacterShop::selection() const {
    const int saved = prefs_.getInt(Constants::SelectedCharacterKey, 0);
    // A saved number without a model falls back to 0: with 4 characters, 3 stays 3, while 4 and -1
    // give 0.
    return saved >= 0 && saved < count_ ? saved : 0;
}

bool CharacterShop::isSelected(int character) const { return character == selection(); }

int CharacterShop::next(int character) const {
    if (count_ <= 0) return character;
    // With 3 characters, 0 goes to 1 and 2 wraps to 0; an index outside the range, such as -1 or
    // 7, also restarts at 0. With no characters the index comes back unchanged.
    return character + 1 >= count_ || character < 0 ? 0 : character + 1;
}

int CharacterShop::previous(int character) const {
    if (count_ <= 0) return character;
    // With 3 characters, 2 goes to 1 and 0 wraps to 2; anything beyond the end, such as 3 or 7,
    // also lands on 2.
    return character <= 0 || character > count_ ? count_ - 1 : character - 1;
}

CharacterShop::Purchase CharacterShop::buy(int character) {
    // This check guards the list access in price() below, and it wins over ownership: an owned
    // character without a price gives NoPrice.
    if (!hasPrice(character)) return Purchase::NoPrice;
    if (owned(character)) return Purchase::AlreadyOwned;
    const int balance = prefs_.getInt(Constants::CoinsKey, 0);
    const int cost = price(character);
    // A negative cost is refused too, since subtracting it would raise the balance. A balance
    // equal to the price is enough and leaves 0.
    if (cost < 0 || balance < cost) return Purchase::TooFewCoins;
    const bool saved = prefs_.transaction([&](PreferenceStore::Batch& b) {
        // With 120 coins and a price of 50, ownership and the new balance of 70 are saved
        // together.
        b.setInt(Constants::purchasedCharacterKey(character), 1).setInt(Constants::CoinsKey, balance - cost);
    });
    return saved ? Purchase::Bought : Purchase::NotSaved;
}

bool CharacterShop::select(int character) {
    if (!owned(character)) return false;
    prefs_.setInt(Constants::SelectedCharacterKey, character);
    return true;
}

void CharacterShop::giveCoins(int amount) {
    if (amount <= 0) return;
    // The sum goes through addToBalance because a plain int addition could overflow near the
    // largest integer.
    prefs_.setInt(Constants::CoinsKey, addToBalance(prefs_.getInt(Constants::CoinsKey, 0), amount));
}

int CharacterShop::savedSelection(Log& log, const std::string& models) const {
    // Repeats the range test of selection() because the log line needs the raw saved number, which
    // selection() would already have replaced by 0.
    const int saved = prefs_.getInt(Constants::SelectedCharacterKey, 0);
    if (saved >= 0 && saved < count_) return saved;
    log.engineError("Selected Character " + std::to_string(saved) + " has no model under '" + models + "' (" +
                    std::to_string(count_) + " characters); character 0 is used");
    return 0;
}

void CharacterShop::showSelection(Text& label, bool selected) {
    label.text = selected ? Constants::SelectedTextMeassage : Constants::UnSelectedTextMeassage;
    label.color = selected ? kSelectedColor : kUnselectedColor;
    if (label.outline) label.outlineColor = selected ? kSelectedOutline : kUnselectedOutline;
}

std::optional<FieldProblem> CharacterShop::checkPrices(const std::vector<int>& prices, std::size_t models,
                                                       const std::string& holder, const std::string& pricesField) {
    // Surplus prices are accepted, 5 for 4 models for example, but the loop below checks those for
    // negative values as well.
    if (prices.size() < models)
        return FieldProblem{pricesField, std::to_string(prices.size()) + " prices for " + std::to_string(models) +
                                             " characters in " + holder + ": every character needs a price"};
    for (std::size_t i = 0; i < prices.size(); ++i)
        if (prices[i] < 0)
            return FieldProblem{pricesField, "the price of character " + std::to_string(i) + " is " +
                                                 std::to_string(prices[i]) + "; a price is 0 or more"};
    return std::nullopt;
}

} // namespace wr
