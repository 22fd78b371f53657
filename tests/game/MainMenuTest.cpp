// The stand-alone main menu (first-run gifts, its buttons) and the housekeeping component.
#include <gtest/gtest.h>

#include "audio/SoundComponents.h"
#include "core/Constants.h"
#include "core/SharedState.h"
#include "game/GameComponents.h"
#include "game/LowMemory.h"
#include "game/MainMenu.h"
#include "platform/app/Application.h"
#include "platform/services/CountingVibration.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Drives a main menu scene through its first-run gifts, its buttons and the LowMemory component,
// and reads the results from the preferences, the log, the active scene and the application. Each
// open() writes the scene file again and loads it in the same world, so preferences carry over
// from one opening to the next, which the first-run tests rely on. Button clicks are counted
// through this log line.
const std::string kButtonSound = "Button Sound Not Assigned in MainMenu Scene!!!!!";

// `menuFields` go into the MainMenu component, `extra` objects after it (each starting with a comma).
std::string menuScene(const std::string& menuFields, const std::string& extra = "") {
    // menuFields is spliced in right after the type, so it must be empty or start with a comma, as
    // kGifts does.
    return R"({"format": 1, "objects": [
  {"name": "Menu", "components": [{"type": "MainMenu")" + menuFields + R"(}]},
  {"id": "panel", "name": "Panel", "active": false},
  {"name": "SoundManager", "components": [{"type": "SoundManager"}]})" + extra + "]}";
}

const std::string kGifts = R"(, "NumberOfFreeCharacters": 2, "SuppliesPlayerPrefKeys": ["Coins", "Diamonds"],
                              "AmountofFreeSupplies": [50, 3])";

class MainMenuTest : public ::testing::Test {
protected:
    MainMenuTest()
        : tw([](ComponentRegistry& r) {
              registerFlowComponents(r);
              registerSoundComponents(r);
          }) {}

    void SetUp() override {
        resetSharedState();
        tw.world->setVibration(&vibration);
        // Records each link instead of opening it, so a test can compare the links and their
        // order.
        tw.world->app().setLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        for (const char* scene : {"LoadingScene", "CharacterSelection"})
            tw.writeAsset(std::string("Scenes/") + scene + ".json", R"({"format": 1, "objects": []})");
    }
    void TearDown() override {
        // The world holds a pointer to the fixture's counter, so it is taken back before the
        // fixture goes away.
        tw.world->setVibration(nullptr);
        resetSharedState();
    }

    void open(const std::string& menuFields, const std::string& extra = "") {
        tw.writeAsset("Scenes/MainMenu.json", menuScene(menuFields, extra));
        ASSERT_TRUE(tw.world->loadSceneNow("MainMenu"));
        tw.frames(1);
    }
    MainMenu& menu() { return *tw.object("Menu").getComponent<MainMenu>(); }
    // -1 stands for a key that is not stored, which no gift or purchase mark in these tests uses.
    int pref(const std::string& key) { return tw.prefs->getInt(key, -1); }

    // vibration and opened are declared before tw and therefore destroyed after it: the world
    // points to the first, and the launcher lambda writes to the second.
    CountingVibration vibration;
    std::vector<std::string> opened;
    TestWorld tw;
};

// Two free characters mark indexes 0 and 1 and leave index 2 without a key. The second opening
// finds the first-time mark at 1, so the 7 coins left after spending are not set back to 50.
TEST_F(MainMenuTest, TheFirstRunGiftsAreGivenOnceAndNeverAgain) {
    open(kGifts);
    EXPECT_EQ(pref(Constants::CoinsKey), 50);
    EXPECT_EQ(pref(Constants::DiamondsKey), 3);
    EXPECT_EQ(pref("Purchased Character0"), 1);
    EXPECT_EQ(pref("Purchased Character1"), 1);
    EXPECT_FALSE(tw.prefs->hasKey("Purchased Character2"));
    EXPECT_EQ(pref(Constants::FirstTimeCheckKey), 1);

    tw.prefs->setInt(Constants::CoinsKey, 7);  // spent
    open(kGifts);
    EXPECT_EQ(pref(Constants::CoinsKey), 7);
    EXPECT_EQ(pref(Constants::DiamondsKey), 3);
}

// A mark of 2 still counts as a first run. The 900 coins become 50, not 950, and the mark is then
// set to 1.
TEST_F(MainMenuTest, AnyFirstTimeMarkButOneGivesTheGiftsAgain) {
    tw.prefs->setInt(Constants::FirstTimeCheckKey, 2);
    tw.prefs->setInt(Constants::CoinsKey, 900);
    open(kGifts);
    EXPECT_EQ(pref(Constants::CoinsKey), 50) << "the gift replaces the value";
    EXPECT_EQ(pref(Constants::FirstTimeCheckKey), 1);
}

TEST_F(MainMenuTest, AnEmptyGiftListStillGivesTheCharacters) {
    open(R"(, "NumberOfFreeCharacters": 1)");
    EXPECT_EQ(pref("Purchased Character0"), 1);
    EXPECT_FALSE(tw.prefs->hasKey("Purchased Character1"));
    EXPECT_FALSE(tw.prefs->hasKey(Constants::CoinsKey));
    EXPECT_EQ(pref(Constants::FirstTimeCheckKey), 1);
    EXPECT_EQ(tw.logCount(kButtonSound), 0) << "the gift plays no sound";
}

TEST_F(MainMenuTest, ButtonsPlayTheClickAndLeadOnwards) {
    open(kGifts);
    menu().Btn_RateUs();
    menu().Btn_PrivacyPolicy();
    menu().Btn_MoreFun();
    EXPECT_EQ(opened, (std::vector<std::string>{Constants::ThisGameLink, Constants::PrivacyPolicyLink,
                                                Constants::AccountLink}));
    menu().ShowPanel(tw.object("Panel").ref());
    EXPECT_TRUE(tw.object("Panel").activeSelf());
    menu().HidePanel(tw.object("Panel").ref());
    EXPECT_FALSE(tw.object("Panel").activeSelf());
    menu().Btn_Quit();
    EXPECT_TRUE(tw.world->app().quitRequested());
    // Three links, showing the panel, hiding it and quitting make six clicks, with one line each.
    EXPECT_EQ(tw.logCount(kButtonSound), 6);

    // A value that Btn_Play has to overwrite: the loading screen becomes active, and SceneToLoad
    // names the game scene it should lead to.
    Constants::SceneToLoad = "Elsewhere";
    menu().Btn_Play();
    tw.frames(1);
    EXPECT_EQ(tw.world->activeSceneName(), Constants::LoadingScene);
    EXPECT_EQ(Constants::SceneToLoad, Constants::GameScene);

    // Btn_Play has left the menu scene, so it is opened again before the next button is tried.
    open(kGifts);
    menu().Btn_Me();
    tw.frames(1);
    EXPECT_EQ(tw.world->activeSceneName(), Constants::CharacterSelectionScene);
}

const std::string kHousekeeping = R"(, {"name": "Housekeeping", "components": [{"type": "LowMemory"}]})";

TEST_F(MainMenuTest, HousekeepingSurvivesLoadsAndStaysOne) {
    // Set before the scene is opened, because the component takes the frame rate over when it
    // comes up.
    tw.world->app().setDisplayRefreshRate(75);
    open(kGifts, kHousekeeping);
    EXPECT_TRUE(vibration.initialized());
    EXPECT_EQ(tw.world->app().targetFrameRate(), 75);
    EXPECT_FALSE(tw.world->log().enabled()) << "outside development mode the log is off";
    LowMemory* first = LowMemory::Instance.get();
    ASSERT_NE(first, nullptr);

    tw.world->loadScene("CharacterSelection");
    tw.frames(2);
    EXPECT_EQ(LowMemory::Instance.get(), first) << "it survived the load";
    tw.world->loadScene("MainMenu");  // the menu again, with its own copy
    tw.frames(3);
    int copies = 0;
    // The second menu load brings another Housekeeping object. One copy and an unchanged Instance
    // together show that the newcomer went and the first one stayed.
    for (const auto& root : tw.world->roots())
        if (root->getComponent<LowMemory>()) ++copies;
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(LowMemory::Instance.get(), first);
}

TEST_F(MainMenuTest, HousekeepingKeepsTheLogInDevelopmentMode) {
    // The mode has to be set before open(), since the component decides about the log while the
    // scene comes up.
    tw.world->app().setDevelopmentMode(true);
    open(kGifts, kHousekeeping);
    EXPECT_TRUE(tw.world->log().enabled());
}

} // namespace
} // namespace wr::test
