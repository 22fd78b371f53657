// The shop's rules on their own, against a real preference store: browsing round both ends,
// what a purchase needs and what it saves, selection of owned characters only, free coins, the
// saved selection's fallback and the scene check of the prices.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "core/Constants.h"
#include "economy/CharacterShop.h"
#include "platform/log/Log.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

class CharacterShopTest : public ::testing::Test {
protected:
    // The order of these members matters: the store's file lies in dir, and the shop is built from
    // prefs and prices. They are destroyed in reverse, so the store goes before its folder.
    TempDir dir;
    PreferenceStore prefs{dir.path() / "prefs.db"};
    std::vector<int> prices{0, 0, 500, 1500};
    // Four models for four prices, so the valid characters are 0 to 3.
    CharacterShop shop{prefs, prices, 4};

    // Gives -1 when no balance was ever saved, which a saved 0 never does.
    int coins() const { return prefs.getInt(Constants::CoinsKey, -1); }
};

TEST_F(CharacterShopTest, BrowsingWrapsRoundBothEnds) {
    struct Case {
        int from, next, previous;
    };
    // With 4 characters, next(3) is 0 and previous(0) is 3; character 1 covers the plain step both
    // ways.
    for (const Case c : {Case{0, 1, 3}, Case{1, 2, 0}, Case{3, 0, 2}}) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(shop.next(c.from), c.next);
        EXPECT_EQ(shop.previous(c.from), c.previous);
    }
    // A single character is its own neighbour on both sides.
    const std::vector<int> one{0};
    CharacterShop single(prefs, one, 1);
    EXPECT_EQ(single.next(0), 0);
    EXPECT_EQ(single.previous(0), 0);
}

// One row of the purchase table: the state before, the expected answer and the balance after.
// GoogleTest uses the name as part of the test's name, so it must be unique and made of letters
// and digits.
struct PurchaseCase {
    const char* name;
    int balance;
    int character;
    bool alreadyOwned;
    CharacterShop::Purchase result;
    int balanceAfter;
};

// Adds the table parameter to the same fixture, so each row gets its own fresh store and shop.
class Purchases : public CharacterShopTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchases, PayTheExactPriceOrSaveNothing) {
    const PurchaseCase c = GetParam();
    prefs.setInt(Constants::CoinsKey, c.balance);
    // Ownership is saved before the purchase, so that buy() finds it.
    if (c.alreadyOwned) prefs.setInt(Constants::purchasedCharacterKey(c.character), 1);
    const std::string key = Constants::purchasedCharacterKey(c.character);

    EXPECT_EQ(shop.buy(c.character), c.result);
    EXPECT_EQ(coins(), c.balanceAfter);
    // The second half admits a balance that was negative to begin with, as long as the purchase
    // leaves it alone.
    EXPECT_TRUE(coins() >= 0 || coins() == c.balance) << "a purchase never takes the balance below 0";
    EXPECT_EQ(shop.owned(c.character), c.result == CharacterShop::Purchase::Bought || c.alreadyOwned);
    // For a refused purchase the key must be absent altogether; owned() alone could not tell that
    // from a saved 0.
    if (c.result != CharacterShop::Purchase::Bought && !c.alreadyOwned) {
        EXPECT_FALSE(prefs.hasKey(key));
    }
    EXPECT_FALSE(prefs.hasKey(Constants::SelectedCharacterKey)) << "buying is not selecting";
}

// The rows sit on the edges of the rules: 500 for a price of 500 leaves 0, 2100 - 1500 leaves 600,
// and 499 is refused. Character 4 is one past the last price and -1 is before the first. A free
// character is still refused at -20, because 0 is more than the balance.
INSTANTIATE_TEST_SUITE_P(
    Cases, Purchases,
    ::testing::Values(PurchaseCase{"exactPrice", 500, 2, false, CharacterShop::Purchase::Bought, 0},
                      PurchaseCase{"moreThanThePrice", 2100, 3, false, CharacterShop::Purchase::Bought, 600},
                      PurchaseCase{"oneCoinShort", 499, 2, false, CharacterShop::Purchase::TooFewCoins, 499},
                      PurchaseCase{"alreadyOwned", 5000, 2, true, CharacterShop::Purchase::AlreadyOwned, 5000},
                      PurchaseCase{"noPrice", 5000, 4, false, CharacterShop::Purchase::NoPrice, 5000},
                      PurchaseCase{"negativeIndex", 5000, -1, false, CharacterShop::Purchase::NoPrice, 5000},
                      PurchaseCase{"freeCharacterOnADamagedBalance", -20, 0, false,
                                   CharacterShop::Purchase::TooFewCoins, -20}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(CharacterShopTest, OnlyAnOwnedCharacterIsSelected) {
    // Character 2 is not owned yet, so the selection is refused and nothing is saved; the same
    // call succeeds once the ownership key is there.
    EXPECT_FALSE(shop.select(2));
    EXPECT_FALSE(prefs.hasKey(Constants::SelectedCharacterKey));
    prefs.setInt(Constants::purchasedCharacterKey(2), 1);
    EXPECT_TRUE(shop.select(2));
    EXPECT_EQ(prefs.getInt(Constants::SelectedCharacterKey, 0), 2);
    EXPECT_TRUE(shop.isSelected(2));
    EXPECT_FALSE(shop.isSelected(0));
}

TEST_F(CharacterShopTest, FreeCoinsAddUpToTheLargestBalance) {
    // No balance has been saved yet, so the first gift counts from 0.
    shop.giveCoins(100);
    EXPECT_EQ(coins(), 100);
    // Zero and negative amounts leave the balance alone, so a gift can never take coins away.
    shop.giveCoins(0);
    shop.giveCoins(-50);
    EXPECT_EQ(coins(), 100);
    // Only 10 coins fit before the limit of int, so adding 100 stops at INT_MAX and does not wrap
    // to a negative balance.
    prefs.setInt(Constants::CoinsKey, INT_MAX - 10);
    shop.giveCoins(100);
    EXPECT_EQ(coins(), INT_MAX);
}

TEST_F(CharacterShopTest, ASavedSelectionWithoutAModelFallsBackToCharacterZero) {
    Log log;
    // One below the first character, one past the last of four, and far beyond.
    for (int saved : {-1, 4, 99}) {
        SCOPED_TRACE(saved);
        // Cleared each round, so the single line expected below belongs to this value alone.
        log.clear();
        prefs.setInt(Constants::SelectedCharacterKey, saved);
        EXPECT_EQ(shop.savedSelection(log, "Holder"), 0);
        EXPECT_TRUE(shop.isSelected(0)) << "character 0 runs, so it shows as the selected one";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, "Selected Character " + std::to_string(saved) +
                                           " has no model under 'Holder' (4 characters); character 0 is used");
        EXPECT_EQ(prefs.getInt(Constants::SelectedCharacterKey, 0), saved) << "the saved value is left as it is";
    }
    log.clear();
    // 3 is the last character with a model, so it is kept and nothing is logged.
    prefs.setInt(Constants::SelectedCharacterKey, 3);
    EXPECT_EQ(shop.savedSelection(log, "Holder"), 3);
    EXPECT_TRUE(log.lines().empty());
}

TEST(CharacterShopCheck, OnePriceOfZeroOrMorePerCharacter) {
    struct Case {
        std::vector<int> prices;
        std::size_t models;
        std::optional<std::string> problem;
    };
    // Too few prices is a problem, but a surplus is not, and an empty scene with no prices passes.
    // Otherwise the first bad price is reported with its index, here -5 for character 1.
    const std::vector<Case> cases = {
        {{0, 0, 500}, 3, std::nullopt},
        {{0, 0, 500, 900}, 3, std::nullopt},
        {{}, 0, std::nullopt},
        {{0, 0}, 3, "2 prices for 3 characters in 'Holder': every character needs a price"},
        {{0, -5, 500}, 3, "the price of character 1 is -5; a price is 0 or more"},
    };
    for (const Case& c : cases) {
        const auto problem = CharacterShop::checkPrices(c.prices, c.models, "'Holder'", "Prices");
        // Fatal, because a mismatch would make the lines below read an empty optional. Cases
        // without a problem end at the continue.
        ASSERT_EQ(problem.has_value(), c.problem.has_value()) << (c.problem ? *c.problem : "fine");
        if (!problem) continue;
        EXPECT_EQ(problem->field, "Prices");
        EXPECT_EQ(problem->what, *c.problem);
    }
}

} // namespace
} // namespace wr::test
