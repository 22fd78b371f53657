// The gameplay scene's character panel (the game manager's operations): opening and leaving it,
// browsing round both ends, buying with the exact price or a coin short, selecting, and the
// character bought being the one that runs.
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/GameplayFixture.h"

namespace wr::test {
namespace {

// The log line left in place of a button sound, as the test scene has none assigned. Counting it
// counts the sounds that would have played.
const std::string kButtonSound = "Button Sound Not Assigned in Gameplay Scene!!!!!";
// Given to float precision because the label's colour is compared with EXPECT_EQ, without a
// tolerance.
const Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

class CharacterPanelTest : public GameplayTest {
protected:
    Text& selectionLabel() { return *obj("SelectedLabel").getComponent<Text>(); }
    // Element i tells whether the model of character i is visible. Comparing the whole vector also
    // proves that the other models are hidden.
    std::vector<bool> shown() { return {active("Runner0"), active("Runner1"), active("Runner2")}; }
    // This and markersHidden are not opposites: if only some of the three objects are active, both
    // return false, so a half-updated panel fails either check.
    bool markersShown() { return active("Lock") && active("BuyButton") && active("PriceBG"); }
    bool markersHidden() { return !active("Lock") && !active("BuyButton") && !active("PriceBG"); }
};

TEST_F(CharacterPanelTest, OpensOnTheSelectedCharacterAndBrowsesRoundBothEnds) {
    // Written before load(), since the selection is read from the preferences when the scene
    // opens.
    tw.prefs->setInt(Constants::SelectedCharacterKey, 1);
    load();
    gm().btn_Me();
    EXPECT_FALSE(active("MainMenuPanel"));
    EXPECT_TRUE(active("CharacterPanel"));
    EXPECT_EQ(gm().CharacterIndex, 1);
    EXPECT_EQ(logCount(kButtonSound), 1);

    struct Step {
        // A member pointer lets one table mix both browse buttons; shows is the index expected
        // after the press.
        void (GameManager::*press)();
        int shows;
    };
    // From 1 the walk goes to 2 and wraps to 0, then back to 2, 1, 0 and wraps to 2 again. It has
    // to end on character 2, the locked one, for the price checks that follow.
    const Step steps[] = {{&GameManager::btnNextCharacter, 2}, {&GameManager::btnNextCharacter, 0},
                          {&GameManager::btnPreviousCharacter, 2}, {&GameManager::btnPreviousCharacter, 1},
                          {&GameManager::btnPreviousCharacter, 0}, {&GameManager::btnPreviousCharacter, 2}};
    for (const Step& step : steps) {
        (gm().*step.press)();
        EXPECT_EQ(gm().CharacterIndex, step.shows);
        EXPECT_EQ(shown(), (std::vector<bool>{step.shows == 0, step.shows == 1, step.shows == 2}));
    }
    // One sound for opening the panel and one for each of the six steps.
    EXPECT_EQ(logCount(kButtonSound), 7);

    // Character 2 is locked: its price shows, alone; the owned ones hide it.
    EXPECT_TRUE(markersShown());
    EXPECT_TRUE(active("Price"));
    EXPECT_EQ(text("Price"), "500");
    EXPECT_EQ(text("SelectedLabel"), "Select");
    gm().btnShowCharacter(0);
    EXPECT_TRUE(markersHidden());
    EXPECT_FALSE(active("Price"));
    EXPECT_EQ(logCount(kButtonSound), 7) << "showing a character by number plays no sound";

    gm().btnBack();
    EXPECT_TRUE(active("MainMenuPanel"));
    EXPECT_FALSE(active("CharacterPanel"));
    EXPECT_EQ(gm().CharacterIndex, 1) << "the menu shows the selected character again";
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(prefInt(Constants::SelectedCharacterKey, 0), 1) << "browsing saves nothing";
}

TEST_F(CharacterPanelTest, BuyingWithTheExactPriceOwnsSelectsAndRunsTheCharacter) {
    // Exactly the price of character 2, so the purchase must accept an equal balance and leave 0.
    tw.prefs->setInt(Constants::CoinsKey, 500);
    load();
    gm().btn_Me();
    gm().btnPreviousCharacter();  // 0 -> 2
    ASSERT_EQ(gm().CharacterIndex, 2);
    // Drops the sounds of opening and browsing, so the count further down covers the purchase
    // alone.
    tw.world->log().clear();

    gm().btnPurchaseCharacter();
    // The default of -1 keeps a missing key from passing as a balance of 0.
    EXPECT_EQ(prefInt(Constants::CoinsKey, -1), 0);
    // The key is spelled out, which pins the name under which the purchase is stored: changing it
    // would make this check fail.
    EXPECT_EQ(prefInt("Purchased Character2", 0), 1);
    EXPECT_EQ(prefInt(Constants::SelectedCharacterKey, 0), 2);
    EXPECT_EQ(logCount(kButtonSound), 2) << "the purchase's and the selection's";
    EXPECT_TRUE(markersHidden());
    EXPECT_FALSE(active("Price"));
    EXPECT_FALSE(active("CoinsPurchasePanel"));
    EXPECT_TRUE(obj("PurchaseEffect").getComponent<ParticleSystem>()->isPlaying());
    const Text& label = selectionLabel();
    EXPECT_EQ(label.text, "Selected");
    EXPECT_EQ(label.color, kYellow);
    EXPECT_EQ(label.outlineColor, (Color{0, 1, 0, 1}));

    // Leaving the panel returns to the saved selection, so the run below proves that the purchase
    // really changed it and not just the browsed index.
    gm().btnBack();
    gm().StartGame();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(state("Runner2"), "Run");
}

TEST_F(CharacterPanelTest, OneCoinShortOpensTheCoinsPanelAndSavesNothing) {
    tw.prefs->setInt(Constants::CoinsKey, 499);
    load();
    gm().btn_Me();
    // Two presses lead from 0 over 1 to 2, which costs 500 with 499 in hand.
    gm().btnNextCharacter();
    gm().btnNextCharacter();

    gm().btnPurchaseCharacter();
    EXPECT_TRUE(active("CoinsPurchasePanel"));
    EXPECT_EQ(prefInt(Constants::CoinsKey, -1), 499);
    // Tests that the keys are absent, not that they read 0, so a refused purchase that wrote a
    // default value would fail too.
    EXPECT_FALSE(tw.prefs->hasKey("Purchased Character2"));
    EXPECT_FALSE(tw.prefs->hasKey(Constants::SelectedCharacterKey));
    EXPECT_TRUE(markersShown());
    EXPECT_EQ(text("SelectedLabel"), "Select");
    EXPECT_FALSE(obj("PurchaseEffect").getComponent<ParticleSystem>()->isPlaying());
}

TEST_F(CharacterPanelTest, SelectingALockedCharacterOpensThePopUpAndKeepsTheSelection) {
    load();
    gm().btn_Me();
    gm().btnNextCharacter();
    gm().btnSelectCharacter();  // character 1 is a first-run gift
    EXPECT_EQ(prefInt(Constants::SelectedCharacterKey, 0), 1);
    EXPECT_EQ(text("SelectedLabel"), "Selected");
    EXPECT_FALSE(active("PurchaseCharacterPopUp"));

    gm().btnNextCharacter();
    gm().btnSelectCharacter();
    EXPECT_TRUE(active("PurchaseCharacterPopUp"));
    EXPECT_EQ(prefInt(Constants::SelectedCharacterKey, 0), 1);
    EXPECT_EQ(text("SelectedLabel"), "Select");
    // White with a black outline marks a character that is not the selected one; the selected one
    // has yellow with green.
    EXPECT_EQ(selectionLabel().color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(selectionLabel().outlineColor, (Color{0, 0, 0, 1}));
}

TEST_F(CharacterPanelTest, NextLeavesForTheLoadingSceneWithTheSceneToLoadUnchanged) {
    load();
    Constants::SceneToLoad = "Gameplay";
    // Cleared after load() because the scene opens with the flag already true. Without this the
    // check below would pass even if leaving the panel did nothing to it.
    Constants::StopRunning = false;
    gm().btn_Me();
    gm().btnNext();
    EXPECT_TRUE(Constants::StopRunning);
    reloadCycle();
    EXPECT_EQ(Constants::SceneToLoad, "Gameplay");
}

} // namespace
} // namespace wr::test
