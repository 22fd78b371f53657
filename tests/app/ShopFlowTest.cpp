// The real game, headless, driven by input scripts as a player would drive it: from the main
// menu into the character scene or the gameplay scene's character panel, a purchase, the way
// back, and a run with the character bought; the first-run gifts of the main menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

using nlohmann::json;

// Index 2 of the game's characters, and its price in both shops.
const std::string kCharacter2 = "Bubbles";
constexpr int kPrice2 = 150;

const char* kSceneButtons[] = {"Characters Canvas/Character Screen/", "Main Menu Canvas/Main Menu/"};

class ShopFlow : public ::testing::Test {
protected:
    TempDir dir;

    // Runs the game from the stand-alone main menu on a script of (frame, click) lines; returns
    // the report.
    json play(const std::vector<std::pair<int, std::string>>& clicks, const std::string& options, int frames,
              const std::string& scene = "MainMenu") {
        std::ofstream script(dir.path() / "in.jsonl");
        for (const auto& [frame, target] : clicks)
            script << json{{"frame", frame}, {"click", target}}.dump() << "\n";
        script.close();
        const auto report = dir.path() / "r.json";
        const std::string cmd = std::string(WORDRUNNER_PATH) + " --headless --scene " + scene + " --data-dir " + dir.path().string() +
                                " --input " + (dir.path() / "in.jsonl").string() + " --frames " +
                                std::to_string(frames) + " --report " + report.string() + " " + options + " 2>&1";
        std::string output;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return {};
        char buf[4096];
        while (std::size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
        const int status = pclose(p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        std::ifstream in(report);
        return json::parse(in, nullptr, false);
    }

    // After the first run's gifts: characters 0 and 1 owned, `coins` to spend.
    static std::string returningPlayer(int coins) {
        return "--set-pref \"First Time=1\" --set-pref \"Purchased Character0=1\" --set-pref \"Purchased Character1=1\" "
               "--set-pref Coins=" + std::to_string(coins);
    }
};

// The character on screen has run down the track from the start disc (10 m).
void expectRunning(const json& j, const std::string& character) {
    EXPECT_EQ(j["scene"], "Gameplay");
    EXPECT_EQ(j["player"], character);
    ASSERT_TRUE(j["playerPosition"].is_array());
    EXPECT_GT(j["playerPosition"][2].get<double>(), 14.0) << j["playerPosition"];
}

// From the main menu through the character scene (to character 2 and `purchase` there) back to
// the main menu and on into the gameplay scene's menu, which shows the selected character.
std::vector<std::pair<int, std::string>> throughTheCharacterScene(const std::string& purchase) {
    const std::string scene = kSceneButtons[0], menu = kSceneButtons[1];
    return {{5, menu + "Characters"}, {8, scene + "Next"}, {10, scene + "Next"}, {12, scene + purchase},
            {14, scene + "Back"},     {18, menu + "Play"}};
}

// The next start: play from the main menu and run for a second and a half (coins picked up on
// the way change the balance, so the balance is read before).
const std::vector<std::pair<int, std::string>> kPlay = {{5, std::string(kSceneButtons[1]) + "Play"},
                                                        {60, "HUD Canvas/Main Menu/Play"}};

TEST_F(ShopFlow, BuyAndSelectInTheCharacterSceneThenRunWithIt) {
    json j = play(throughTheCharacterScene("Buy"), returningPlayer(kPrice2), 70);
    EXPECT_EQ(j["prefs"]["Coins"], 0) << "bought with exactly the price";
    EXPECT_EQ(j["prefs"]["Purchased Character2"], 1);
    EXPECT_EQ(j["prefs"]["Selected Character"], 2);
    EXPECT_EQ(j["scene"], "Gameplay");
    EXPECT_EQ(j["player"], kCharacter2) << "the gameplay menu shows the character bought";

    j = play(kPlay, "", 150);
    expectRunning(j, kCharacter2);
}

TEST_F(ShopFlow, OneCoinShortBuysNothingAndTheOldCharacterRuns) {
    // The pop-up covers the screen: its OK closes it before going back.
    auto clicks = throughTheCharacterScene("Buy");
    clicks.insert(clicks.begin() + 4, {13, "Panel Canvas/Coins Purchase Panel/Card/OK"});
    clicks[5].first = 15;
    json j = play(clicks, returningPlayer(kPrice2 - 1), 70);
    EXPECT_EQ(j["prefs"]["Coins"], kPrice2 - 1);
    EXPECT_FALSE(j["prefs"].contains("Purchased Character2"));
    EXPECT_FALSE(j["prefs"].contains("Selected Character"));

    j = play(kPlay, "", 150);
    expectRunning(j, "Sunny");
}

TEST_F(ShopFlow, TheGameplaySceneCharacterPanelDoesTheSame) {
    const std::string panel = "Panel Canvas/Character Selection Panel/";
    const json j = play({{5, std::string(kSceneButtons[1]) + "Play"},
                         {60, "HUD Canvas/Main Menu/Characters"},
                         {62, panel + "Next"},
                         {64, panel + "Next"},
                         {66, panel + "Buy"},
                         {68, panel + "Back"}},
                        returningPlayer(kPrice2 + 40), 70);
    EXPECT_EQ(j["prefs"]["Coins"], 40);
    EXPECT_EQ(j["prefs"]["Purchased Character2"], 1);
    EXPECT_EQ(j["prefs"]["Selected Character"], 2);

    expectRunning(play(kPlay, "", 150), kCharacter2);
}

TEST_F(ShopFlow, TheFirstRunGiftsComeOnceAndNeverAgain) {
    json j = play({}, "", 5);
    EXPECT_EQ(j["scene"], "MainMenu");
    EXPECT_EQ(j["prefs"]["First Time"], 1);
    EXPECT_EQ(j["prefs"]["Purchased Character0"], 1);
    EXPECT_EQ(j["prefs"]["Purchased Character1"], 1);
    EXPECT_FALSE(j["prefs"].contains("Purchased Character2"));
    const int welcome = j["prefs"]["Coins"];
    EXPECT_GT(welcome, 0);

    j = play({}, "--set-pref Coins=3", 5);  // spent, then the game is started again
    EXPECT_EQ(j["prefs"]["Coins"], 3);
}

// The free coins fly into the balance: pending from the press on and credited as the icons land;
// a game quit while they fly credits the rest at its next start.
TEST_F(ShopFlow, FreeCoinsFlyIntoTheBalanceAndNoneIsLostOnQuit) {
    const std::string scene = kSceneButtons[0];
    json during = play({{5, scene + "Free Coins"}}, returningPlayer(20), 20, "CharacterSelection");
    EXPECT_EQ(during["prefs"]["Coins"].get<int>() + during["prefs"]["Coins Pending"].get<int>(), 120);
    EXPECT_GT(during["prefs"]["Coins Pending"].get<int>(), 0) << "still flying when the game quits";
    json next = play({}, "", 5, "CharacterSelection");
    EXPECT_EQ(next["prefs"]["Coins"], 120);
    EXPECT_EQ(next["prefs"]["Coins Pending"], 0);
    json landed = play({{5, scene + "Free Coins"}}, "", 120, "CharacterSelection");
    EXPECT_EQ(landed["prefs"]["Coins"], 220) << "a whole flight credits every coin";
    EXPECT_EQ(landed["prefs"]["Coins Pending"], 0);
}

} // namespace
} // namespace wr::test
