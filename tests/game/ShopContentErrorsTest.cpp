// Bad shop content, in one table: prices fewer than the characters, a negative price, more free
// characters than there are, a malformed gift list refuse the scene file at load with a line
// naming file, object and field; a saved selection without a model falls back to character 0
// with an error line naming the saved value. Nothing reads outside an array.
#include <gtest/gtest.h>

#include <optional>

#include "audio/SoundComponents.h"
#include "core/Constants.h"
#include "core/SharedState.h"
#include "economy/EconomyComponents.h"
#include "game/GameComponents.h"
#include "runner/RunnerComponents.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Loads one small shop scene per table row and checks that it is either refused with a precise
// error or loaded with character 0 shown. The gameManager and characterScene builders append this
// holder of three inactive models, so their rows are measured against 3 characters; mainMenu needs
// no models. For each row the test stores the saved selection if there is one, writes and loads
// Scenes/Shop.json, and searches the error lines for the expected parts.
const std::string kHolder = R"({"id": "holder", "name": "Holder", "children": [
    {"id": "m0", "name": "Model0", "active": false}, {"id": "m1", "name": "Model1", "active": false},
    {"id": "m2", "name": "Model2", "active": false}]})";

// prices is JSON array text inserted as it stands, so a row can give too few entries or a negative
// one. The character count comes from the children of the holder.
std::string gameManager(const std::string& prices, int freeCharacters) {
    return R"([{"id": "gm", "components": [{"type": "GameManager", "CharacterHolder": "#holder",
        "CharacterCoinsPrice": )" + prices + R"(, "NumberOfFreeCharacters": )" + std::to_string(freeCharacters) +
           "}]}, " + kHolder + "]";
}

// Here the characters are counted from CharacterModels rather than from a holder field. The
// default of 100 reward coins is valid, so a row about prices fails on the prices alone.
std::string characterScene(const std::string& prices, int rewardCoins = 100) {
    return R"([{"id": "shop", "components": [{"type": "CharacterSelection", "RewardCoins": )" +
           std::to_string(rewardCoins) + R"(, "CharacterModels": ["#m0", "#m1", "#m2"],
        "CharacterCoinsPrice": )" + prices + "}]}, " + kHolder + "]";
}

// Keys and amounts are two lists that must have the same length: ["Coins", "Diamonds"] with [50]
// is reported as 1 amounts for 2 keys.
std::string mainMenu(const std::string& keys, const std::string& amounts) {
    return R"([{"id": "menu", "components": [{"type": "MainMenu", "NumberOfFreeCharacters": 2,
        "SuppliesPlayerPrefKeys": )" + keys + R"(, "AmountofFreeSupplies": )" + amounts + "}]}]";
}

struct BadShop {
    // Becomes the last part of the test name, so it must be unique in the table and a valid
    // GoogleTest name, without spaces or dashes.
    const char* name;
    std::string objects;
    // Left empty, the preference is not written. A row that is expected to load must set it,
    // because the test dereferences it in that branch.
    std::optional<int> savedSelection;
    // Refused: the parts of the load error. Loaded: the error line, and model 0 is shown.
    bool refused;
    // Each part has to occur somewhere in the joined error lines; their order is not checked.
    std::vector<std::string> mentions;
};

class ShopContentErrors : public ::testing::TestWithParam<BadShop> {
protected:
    // The rows use GameManager, CharacterSelection and MainMenu components, so one registry serves
    // the whole table.
    ShopContentErrors()
        : tw([](ComponentRegistry& r) {
              registerFlowComponents(r);
              registerRunnerComponents(r);
              registerSoundComponents(r);
              registerEconomyComponents(r);
          }) {}
    void SetUp() override { resetSharedState(); }
    void TearDown() override { resetSharedState(); }
    TestWorld tw;
};

TEST_P(ShopContentErrors, AreNamedAndNeverReadOutOfRange) {
    const BadShop& c = GetParam();
    // Stored before the load, so that the scene finds the selection when it starts.
    if (c.savedSelection) tw.prefs->setInt(Constants::SelectedCharacterKey, *c.savedSelection);
    tw.writeAsset("Scenes/Shop.json", R"({"format": 1, "objects": )" + c.objects + "}");
    const bool loaded = tw.world->loadSceneNow("Shop");
    EXPECT_EQ(loaded, !c.refused);
    if (loaded) tw.frames(1);
    // Joins the error lines only, so a matching text at another log level does not satisfy a row.
    std::string lines;
    for (const auto& l : tw.world->log().lines())
        if (l.level == LogLevel::Error) lines += l.text + "\n";
    for (const std::string& part : c.mentions) EXPECT_NE(lines.find(part), std::string::npos) << lines << "missing: " << part;
    if (c.refused) {
        // Refusal is all or nothing: the holder is well formed, yet it must not appear either.
        EXPECT_TRUE(tw.world->roots().empty()) << "nothing of a refused file is loaded";
        // The first-time mark is written when gifts are given, so its absence shows that a refused
        // menu gave none.
        EXPECT_FALSE(tw.prefs->hasKey(Constants::FirstTimeCheckKey));
    } else {
        EXPECT_TRUE(tw.object("Model0").activeSelf());
        EXPECT_FALSE(tw.object("Model1").activeSelf());
        // The fallback changes only what is shown. The default of 0 differs from the saved 9 and
        // -2, so a deleted or overwritten value would fail here.
        EXPECT_EQ(tw.prefs->getInt(Constants::SelectedCharacterKey, 0), *c.savedSelection) << "the saved value stays";
    }
}

// Each refused row breaks one rule and keeps its other fields valid, so the error can be tied to
// one field. The last two rows load: with three models the valid indexes are 0 to 2, and 9 lies
// past the end while -2 lies before the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopContentErrors,
    ::testing::Values(
        BadShop{"panelPricesFewerThanCharacters", gameManager("[0, 0]", 2), {}, true,
                {"Scenes/Shop.json: object 'gm', field 'GameManager.CharacterCoinsPrice'",
                 "2 prices for 3 characters in 'Holder'"}},
        BadShop{"panelNegativePrice", gameManager("[0, 0, -500]", 2), {}, true,
                {"field 'GameManager.CharacterCoinsPrice'", "the price of character 2 is -500"}},
        BadShop{"panelMoreFreeThanCharacters", gameManager("[0, 0, 500]", 4), {}, true,
                {"field 'GameManager.NumberOfFreeCharacters'", "4 free characters, but 'Holder' holds 3"}},
        BadShop{"panelNegativeFree", gameManager("[0, 0, 500]", -1), {}, true,
                {"field 'GameManager.NumberOfFreeCharacters'"}},
        BadShop{"scenePricesFewerThanModels", characterScene("[0]"), {}, true,
                {"object 'shop', field 'CharacterSelection.CharacterCoinsPrice'",
                 "1 prices for 3 characters in CharacterModels"}},
        BadShop{"sceneNegativePrice", characterScene("[0, -1, 9]"), {}, true,
                {"field 'CharacterSelection.CharacterCoinsPrice'", "the price of character 1 is -1"}},
        BadShop{"sceneNegativeFreeCoins", characterScene("[0, 0, 9]", -100), {}, true,
                {"field 'CharacterSelection.RewardCoins'"}},
        BadShop{"giftAmountsFewerThanKeys", mainMenu(R"(["Coins", "Diamonds"])", "[50]"), {}, true,
                {"object 'menu', field 'MainMenu.AmountofFreeSupplies'", "1 amounts for 2 keys"}},
        BadShop{"giftNegative", mainMenu(R"(["Coins"])", "[-50]"), {}, true,
                {"field 'MainMenu.AmountofFreeSupplies'", "the gift under \"Coins\" is -50"}},
        BadShop{"giftWithoutKey", mainMenu(R"([""])", "[5]"), {}, true, {"field 'MainMenu.SuppliesPlayerPrefKeys'"}},
        BadShop{"panelSavedSelectionPastTheEnd", gameManager("[0, 0, 500]", 2), 9, false,
                {"Selected Character 9 has no model under 'Holder' (3 characters); character 0 is used"}},
        BadShop{"sceneSavedSelectionNegative", characterScene("[0, 0, 9]"), -2, false,
                {"Selected Character -2 has no model under 'CharacterModels' (3 characters); character 0 is used"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace wr::test
