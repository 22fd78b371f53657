#pragma once
// The rules of the character shop, shared by every panel that sells characters: which character
// is owned, what it costs, browsing with wrap-around, buying, selecting, and which one is
// selected. Characters are numbered from 0; what is owned and selected is saved progress (the
// preference store), read afresh on every question.
//
// A purchase is one transaction of the store: the character becomes owned and the balance goes
// down by its price together, or nothing changes. The balance never goes negative: a purchase
// needs a balance of at least the price, prices are never negative (checkPrices refuses such a
// scene), and free coins are added with a cap at the largest integer.
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Text.h"

namespace wr {

class Log;

class CharacterShop {
public:
    enum class Purchase {
        Bought,
        TooFewCoins,   // the balance is below the price: nothing saved
        AlreadyOwned,  // nothing saved, nothing paid twice
        NoPrice,       // the index has no price: nothing saved
        NotSaved,      // the store refused the transaction: nothing saved
    };

    // `prices` by character index; `count` characters exist (the models a panel shows).
    CharacterShop(PreferenceStore& prefs, const std::vector<int>& prices, int count)
        : prefs_(prefs), prices_(prices), count_(count) {}

    int count() const { return count_; }
    bool owned(int character) const;
    bool hasPrice(int character) const;
    // The price of a character that has one (hasPrice).
    int price(int character) const;
    // Whether `character` is the one that runs: the saved selection, or 0 when the saved one has
    // no model.
    bool isSelected(int character) const;

    // Browsing: the next and previous index, wrapping round at both ends.
    int next(int character) const;
    int previous(int character) const;

    Purchase buy(int character);
    // Saves an owned character as the selected one; false, with nothing saved, for one not owned.
    bool select(int character);
    // Adds `amount` (not negative) to the balance, at most up to the largest integer.
    void giveCoins(int amount);

    // The character that runs: the saved selection when it names one of the characters, else 0.
    int selection() const;
    // The same, and when the saved selection names no character an error line names the saved
    // value and `models` (the holder of the characters); the saved value stays. For scene starts.
    int savedSelection(Log& log, const std::string& models) const;

    // The select button's label: "Selected" in yellow with a green outline for the selected
    // character, "Select" in white with a black outline otherwise.
    static void showSelection(Text& label, bool selected);

    // A scene's prices for `models` characters (held by `holder`): one price per character, none
    // negative. The problem names the field `pricesField`.
    static std::optional<FieldProblem> checkPrices(const std::vector<int>& prices, std::size_t models,
                                                   const std::string& holder, const std::string& pricesField);

private:
    PreferenceStore& prefs_;
    const std::vector<int>& prices_;
    int count_;
};

} // namespace wr
