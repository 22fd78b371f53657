// The stand-alone character scene: its look (the price as "Coins Price=" and the number, the
// select button's picture), the same rules as the gameplay panel, free coins, and its way out.
#include <gtest/gtest.h>

#include "audio/SoundComponents.h"
#include "core/Constants.h"
#include "core/SharedState.h"
#include "economy/CharacterSelection.h"
#include "economy/EconomyComponents.h"
#include "game/GameComponents.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// The shop in the test scene has no button sound assigned, so a button press logs this line
// instead of playing. Counting the line therefore counts the presses that ask for a sound.
const std::string kButtonSound = "Button Sound Not Assigned in CharacterSelection Scene!!!!!";

// model(2) gives an object with id "m2" and name "Model2", switched off. Since all models start
// off, one that is on was switched on by the shop.
std::string model(int i) {
    const std::string n = std::to_string(i);
    return R"({"id": "m)" + n + R"(", "name": "Model)" + n + R"(", "active": false})";
}

// References such as "#m2" name the ids of objects in the same scene. The price text starts as "?"
// and the picture as "Circle", values the shop is never given, so a test that sees "Check", "Ring"
// or a price knows that the shop wrote it. Characters 2 and 3 cost 150 and 300.
std::string characterScene() {
    return R"({"format": 1, "objects": [
  {"id": "shop", "name": "Shop", "components": [{"type": "CharacterSelection",
     "CoinsPurchasePanel": "#coins", "PurchaeCharacterPopUp": "#locked", "BuyButton": "#buy",
     "CharacterLockObject": "#lock", "RewardCoins": 100, "CoinsPriceText": "#price",
     "SelectionButtonImage": "#tick", "SelectedSprite": "Check", "UnSelectedSprite": "Ring",
     "CharacterModels": ["#m0", "#m1", "#m2", "#m3"], "CharacterCoinsPrice": [0, 0, 150, 300]}]},
  {"id": "coins", "name": "CoinsPanel", "active": false},
  {"id": "locked", "name": "LockedPopUp", "active": false},
  {"id": "help", "name": "HelpPanel", "active": false},
  {"id": "buy", "name": "Buy"}, {"id": "lock", "name": "Lock"},
  {"id": "price", "name": "Price", "components": [{"type": "Text", "text": "?"}]},
  {"id": "tick", "name": "Tick", "components": [{"type": "Image", "sprite": "Circle"}]},
  {"name": "Models", "children": [)" +
           model(0) + "," + model(1) + "," + model(2) + "," + model(3) + R"(]},
  {"name": "SoundManager", "components": [{"type": "SoundManager"}]}]})";
}

class CharacterSceneTest : public ::testing::Test {
protected:
    CharacterSceneTest()
        : tw([](ComponentRegistry& r) {
              registerEconomyComponents(r);
              registerSoundComponents(r);
              registerFlowComponents(r);
          }) {}

    void SetUp() override {
        // The shared state outlives a single test, so it is reset before each one and again in
        // TearDown.
        resetSharedState();
        tw.writeAsset("Scenes/CharacterSelection.json", characterScene());
        // The two scenes the shop can leave for need only exist and load, so one object each is
        // enough.
        tw.writeAsset("Scenes/MainMenu.json", R"({"format": 1, "objects": [{"name": "Menu"}]})");
        tw.writeAsset("Scenes/LoadingScene.json", R"({"format": 1, "objects": [{"name": "Loading"}]})");
        // Characters 0 and 1 start out owned; 2 and 3 have no saved key at all, which the hasKey
        // checks rely on.
        for (int i : {0, 1}) tw.prefs->setInt(Constants::purchasedCharacterKey(i), 1);
    }
    void TearDown() override { resetSharedState(); }

    // Save the preferences a test needs before calling this, as the shop reads them while it
    // opens. A failed ASSERT in here ends only this helper, not the test that called it.
    void open() {
        ASSERT_TRUE(tw.world->loadSceneNow("CharacterSelection"));
        tw.frames(1);
        ASSERT_NE(CharacterSelection::Instance.get(), nullptr);
    }
    // Needs an open scene. Each call looks up the current instance, so it also works after the
    // scene has been opened a second time.
    CharacterSelection& shop() { return *CharacterSelection::Instance; }
    bool active(const std::string& name) { return tw.object(name).activeSelf(); }
    std::string picture() { return tw.object("Tick").getComponent<Image>()->sprite; }
    std::string price() { return tw.object("Price").getComponent<Text>()->text; }
    // The fallback of -1 tells a key that was never saved from a saved 0.
    int pref(const std::string& key) { return tw.prefs->getInt(key, -1); }
    std::vector<bool> shown() { return {active("Model0"), active("Model1"), active("Model2"), active("Model3")}; }

    TestWorld tw;
};

TEST_F(CharacterSceneTest, OpensOnTheSelectedCharacterWithItsLook) {
    tw.prefs->setInt(Constants::SelectedCharacterKey, 1);
    open();
    EXPECT_EQ(shop().CharacterIndex, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(picture(), "Check");
    EXPECT_FALSE(active("Price"));
    EXPECT_FALSE(active("Lock"));
    EXPECT_FALSE(active("Buy"));

    // Character 3 is neither owned nor selected, so its price, lock and buy button all appear, and
    // the wrap past 0 is covered on the way.
    shop().btnPreviousCharacter();
    shop().btnPreviousCharacter();  // 1 -> 0 -> 3
    EXPECT_EQ(shop().CharacterIndex, 3);
    EXPECT_EQ(picture(), "Ring");
    EXPECT_TRUE(active("Price"));
    EXPECT_EQ(price(), "Coins Price=300");
    EXPECT_TRUE(active("Lock"));
    EXPECT_TRUE(active("Buy"));
    shop().btnNextCharacter();
    EXPECT_EQ(shop().CharacterIndex, 0);
    // Two steps back and one forward make three presses; opening the scene adds none.
    EXPECT_EQ(tw.logCount(kButtonSound), 3);
}

TEST_F(CharacterSceneTest, BuyingWithTheExactPriceOwnsAndSelects) {
    // Exactly the price of character 2, so the purchase must leave 0 and not be refused.
    tw.prefs->setInt(Constants::CoinsKey, 150);
    open();
    shop().btnShowCharacter(2);
    shop().btnPurchaseCharacter();
    EXPECT_EQ(pref(Constants::CoinsKey), 0);
    // The key is written out here, not built by the helper, so a change to the format of saved
    // games would show up.
    EXPECT_EQ(pref("Purchased Character2"), 1);
    // On this screen a purchase also selects the character, whereas CharacterShop::buy alone
    // leaves the selection as it was.
    EXPECT_EQ(pref(Constants::SelectedCharacterKey), 2);
    EXPECT_EQ(picture(), "Check");
    EXPECT_FALSE(active("Price"));
    EXPECT_FALSE(active("Lock"));
    EXPECT_FALSE(active("Buy"));
    EXPECT_FALSE(active("CoinsPanel"));
    // One press to show the character and one to buy it.
    EXPECT_EQ(tw.logCount(kButtonSound), 2);
}

TEST_F(CharacterSceneTest, OneCoinShortOpensTheCoinsPanelAndFreeCoinsThenBuyIt) {
    tw.prefs->setInt(Constants::CoinsKey, 149);
    open();
    shop().btnShowCharacter(2);
    shop().btnPurchaseCharacter();
    EXPECT_TRUE(active("CoinsPanel"));
    // A refused purchase changes nothing: the balance stays at 149 and no ownership key is
    // written, not even a 0.
    EXPECT_EQ(pref(Constants::CoinsKey), 149);
    EXPECT_FALSE(tw.prefs->hasKey("Purchased Character2"));
    EXPECT_TRUE(active("Lock"));

    shop().HidePanel(tw.object("CoinsPanel").ref());
    shop().GetFreeCoins();
    // 149 plus the scene's RewardCoins of 100. The log count still stands at the two earlier
    // presses, so closing the panel is silent too.
    EXPECT_EQ(pref(Constants::CoinsKey), 249);
    EXPECT_EQ(tw.logCount(kButtonSound), 2) << "free coins play no sound";
    // Character 2 is still the one shown, so the purchase can simply be repeated: 249 - 150 = 99.
    shop().btnPurchaseCharacter();
    EXPECT_EQ(pref(Constants::CoinsKey), 99);
    EXPECT_EQ(pref(Constants::SelectedCharacterKey), 2);
}

TEST_F(CharacterSceneTest, SelectingALockedCharacterOpensThePopUp) {
    open();
    shop().btnShowCharacter(3);
    shop().btnSelectCharacter();
    EXPECT_TRUE(active("LockedPopUp"));
    // Neither opening the scene nor the refused selection may save a choice.
    EXPECT_FALSE(tw.prefs->hasKey(Constants::SelectedCharacterKey));
    EXPECT_EQ(picture(), "Ring");
}

TEST_F(CharacterSceneTest, BackGoesToTheMainMenuAndNextToTheLoadingScene) {
    // Set to a known target so the end of the test can show that btnNext goes through the loading
    // scene without changing where that leads.
    Constants::SceneToLoad = "Gameplay";
    open();
    shop().btnBack();
    // The scene name is read only after a frame has passed, which gives the requested change time
    // to happen.
    tw.frames(1);
    EXPECT_EQ(tw.world->activeSceneName(), Constants::MainMenuScene);

    // The shop's scene was left by btnBack, so it has to be loaded again before the next button
    // can be tried.
    open();
    shop().btnNext();
    tw.frames(1);
    EXPECT_EQ(tw.world->activeSceneName(), Constants::LoadingScene);
    EXPECT_EQ(Constants::SceneToLoad, "Gameplay");
}

} // namespace
} // namespace wr::test
