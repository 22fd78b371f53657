// The bot plays the real game headless: every level from the menu through the spelling and the
// reward, six levels in a row through the next-level button, and on level 1 altered so that the
// run cannot end well, it tells how it ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

int run(const std::string& args, std::string& output) {
    const std::string cmd = std::string(WORDRUNNER_PATH) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

class Autoplay : public ::testing::TestWithParam<int> {};

json* withComponent(json& o, const std::string& type);

// The reward of a shown level, as the game computes it (single precision, ties to even).
int baseReward(int shownLevel) {
    const float l = static_cast<float>(shownLevel);
    return static_cast<int>(std::nearbyint(30.0f * l + std::pow(l, 0.8f)));
}

// What the payout credits of a reward: whole icons of 1, 10, 100 ... coins, at most 100 of them.
int paidOut(int reward) {
    int value = 1;
    while (reward / value > 100) value *= 10;
    return reward / value * value;
}

int completers(int level) {
    json t = readJson(fs::path(WR_ASSETS_DIR) / "Resources" / "Levels" / ("Level" + std::to_string(level) + ".json"));
    for (auto& root : t["objects"])
        if (json* finish = withComponent(root, "FinishLine")) return static_cast<int>((*finish)["LevelCompleterObjects"].size());
    throw std::runtime_error("no FinishLine in level " + std::to_string(level));
}

TEST_P(Autoplay, SpellsAWordAndCompletesTheLevel) {
    TempDir dir;
    const int level = GetParam();
    const auto report = dir.path() / "r.json";
    std::string out;
    const int code = run("--headless --autoplay --dev --data-dir " + dir.path().string() + " --set-pref LevelNumber=" +
                             std::to_string(level) + " --set-pref \"Level Number To Show=" + std::to_string(level) +
                             "\" --report " + report.string(),
                         out);
    ASSERT_EQ(code, 0) << out;
    auto j = readJson(report);
    EXPECT_EQ(j["outcome"], "complete") << j.dump(2).substr(0, 2000);
    EXPECT_EQ(j["template"], level);
    EXPECT_EQ(j["shownLevel"], level);
    EXPECT_GE(j["lettersHeld"].get<int>(), 3) << j["letters"];
    ASSERT_EQ(j["levels"].size(), 1u);
    const std::string word = j["levels"][0]["word"];
    EXPECT_GE(word.size(), 3u);
    EXPECT_LE(word.size(), j["letters"].get<std::string>().size());
    EXPECT_EQ(j["letters"].get<std::string>().size(), j["lettersHeld"].get<std::size_t>());
    EXPECT_EQ(j["scene"], "Gameplay");
    // From the start at 10 m to the finish line, at running speed, takes most of the time.
    EXPECT_GT(j["timeTaken"].get<double>(), 20.0);
    EXPECT_LE(j["timeTaken"].get<double>(), j["gameTime"].get<double>());
}

INSTANTIATE_TEST_SUITE_P(Levels, Autoplay, ::testing::Range(1, 7),
                         [](const auto& tested) { return "Level" + std::to_string(tested.param); });

TEST(AutoplayFresh, FirstLevelOnAFreshDataFolderHoldsThreeLetters) {
    TempDir dir;
    const auto report = dir.path() / "r.json";
    std::string out;
    ASSERT_EQ(run("--headless --autoplay --data-dir " + dir.path().string() + " --report " + report.string(), out), 0)
        << out;
    auto j = readJson(report);
    EXPECT_EQ(j["outcome"], "complete");
    EXPECT_EQ(j["template"], 1);
    EXPECT_EQ(j["shownLevel"], 1);
    EXPECT_GE(j["lettersHeld"].get<int>(), 3);
}

// Six levels in a row from a fresh install, each won with a real word through the real buttons;
// every reward is the table's for the shown level times the word's completer, and the payout
// credits it in whole icons, twice when the bot took the double reward (a rewarded ad is ready
// at every level's end).
TEST(AutoplayFresh, PlaysSixLevelsInARowAndTheCoinsAddUp) {
    TempDir dir;
    const auto report = dir.path() / "r.json";
    std::string out;
    ASSERT_EQ(run("--headless --autoplay --levels 6 --data-dir " + dir.path().string() + " --report " + report.string(), out),
              0)
        << out;
    auto j = readJson(report);
    ASSERT_EQ(j["levels"].size(), 6u) << j.dump(2).substr(0, 3000);
    int before = 0;
    for (int i = 0; i < 6; ++i) {
        const json& l = j["levels"][static_cast<std::size_t>(i)];
        SCOPED_TRACE(l.dump());
        EXPECT_EQ(l["template"], i + 1);
        EXPECT_EQ(l["shownLevel"], i + 1);
        EXPECT_EQ(l["outcome"], "complete");
        const int letters = static_cast<int>(l["word"].get<std::string>().size());
        const int reward = baseReward(i + 1) * std::min(letters, completers(i + 1));
        EXPECT_EQ(l["reward"], reward);
        EXPECT_TRUE(l["doubleReward"].get<bool>());
        EXPECT_EQ(l["coinsCredited"], 2 * paidOut(reward));
        EXPECT_GE(l["coinsAfter"].get<int>() - before, 2 * paidOut(reward)) << "and the coins picked up on the way";
        before = l["coinsAfter"];
    }
    EXPECT_EQ(j["prefs"]["Coins"], before);
    EXPECT_EQ(j["prefs"]["Coins Pending"], 0);
    EXPECT_EQ(j["prefs"]["LevelNumber"], 6);
}

// A balance at the top of int takes the pickups and the reward without wrapping round: it stays
// there, and the bot counts no coins picked up rather than a negative number.
TEST(AutoplayFresh, ABalanceAtTheTopStaysThereThroughALevel) {
    TempDir dir;
    const auto report = dir.path() / "r.json";
    std::string out;
    ASSERT_EQ(run("--headless --autoplay --data-dir " + dir.path().string() + " --set-pref Coins=2147483647 --report " +
                      report.string(),
                  out),
              0)
        << out;
    auto j = readJson(report);
    EXPECT_EQ(j["outcome"], "complete");
    EXPECT_EQ(j["prefs"]["Coins"], 2147483647);
    EXPECT_EQ(j["coins"], 0);
    EXPECT_EQ(j["levels"][0]["coinsCredited"], 0);
    EXPECT_EQ(j["levels"][0]["coinsAfter"], 2147483647);
}

// Before a level the bot buys the cheapest character it can pay for, in the character panel.
TEST(AutoplayFresh, BuysTheCharactersItCanPayForBeforeALevel) {
    TempDir dir;
    const auto report = dir.path() / "r.json";
    std::string out;
    ASSERT_EQ(run("--headless --autoplay --buy-characters --data-dir " + dir.path().string() +
                      " --set-pref Coins=460 --report " + report.string(),
                  out),
              0)
        << out;
    auto j = readJson(report);
    EXPECT_EQ(j["purchases"], 2) << "the characters of 150 and 300 coins";
    EXPECT_EQ(j["prefs"]["Purchased Character2"], 1);
    EXPECT_EQ(j["prefs"]["Purchased Character3"], 1);
    EXPECT_FALSE(j["prefs"].contains("Purchased Character4"));
    EXPECT_EQ(j["prefs"]["Selected Character"], 3);
    EXPECT_EQ(j["levels"][0]["outcome"], "complete");
}

// ---------------------------------------------------------------- outcomes on an altered level 1

json* named(json& o, const std::string& name) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
        for (auto& c : o["children"])
            if (json* f = named(c, name)) return f;
    return nullptr;
}

json* withComponent(json& o, const std::string& type) {
    if (o.contains("components"))
        for (auto& c : o["components"])
            if (c["type"] == type) return &c;
    if (o.contains("children"))
        for (auto& c : o["children"])
            if (json* f = withComponent(c, type)) return f;
    return nullptr;
}

double panelDelay(const fs::path& assets) {
    json scene = readJson(assets / "Scenes" / "Gameplay.json");
    for (auto& root : scene["objects"])
        if (json* gm = withComponent(root, "GameManager")) return gm->value("PanelDelay", 1.5);
    throw std::runtime_error("no GameManager in the gameplay scene");
}

json& component(json& o, const std::string& type) {
    for (auto& c : o["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no " + type + " on " + o.value("name", "?"));
}

// A box across the whole track, 16 m into the first segment (the runner starts at 10 m, the
// first letter lies at 13.75 m), with these components added.
void acrossTheTrack(json& level, const std::string& tag, float z, json components) {
    json* first = named(level, "Segment Meadow");
    ASSERT_NE(first, nullptr) << "level 1's first segment is not named as expected";
    components.push_back({{"type", "BoxCollider"}, {"size", {12, 2, 0.5}}, {"center", {0, 1, 0}}, {"isTrigger", true}});
    json row = {{"name", "Across"}, {"position", {0, 0, z}}, {"components", components}};
    if (!tag.empty()) row["tag"] = tag;
    (*first)["children"].push_back(row);
}

struct OutcomeCase {
    const char* name;
    std::function<void(json& level)> alter;
    const char* outcome;
    double minTime, maxTime;  // game seconds from play to the outcome
};

const OutcomeCase kOutcomes[] = {
    {"BlockerAcrossTheTrack",
     [](json& level) { acrossTheTrack(level, "Blocker", 16, json::array()); },
     "blocked", 0.4, 1.0},
    {"HurdleBeforeTheFirstLetter",
     [](json& level) { acrossTheTrack(level, "", 12, json::array({{{"type", "Hurdle"}, {"CanBlast", false}}})); },
     "lost: hurdle", 0.05, 0.5},
    {"LevelFailTrigger",
     [](json& level) {
         acrossTheTrack(level, "", 16, json::array({{{"type", "LevelStateHandler"}, {"ActionToPerform", 1}}}));
     },
     "lost: fail trigger", 0.4, 1.0},
    {"ThreeSecondClock",
     [](json& level) {
         json& timer = component(level, "TimeManager");
         timer["TimerOn"] = true;
         timer["TotalSeconds"] = 3;
     },
     "lost: timer", 1.9, 2.4},
    {"NoLetters",
     [](json& level) {
         for (auto& letter : (*named(level, "Letters"))["children"]) letter["active"] = false;
     },
     "lost: too few letters", 20, 40},
};

class AutoplayOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(AutoplayOutcome, IsReported) {
    const OutcomeCase& c = GetParam();
    TempDir dir;
    const fs::path assets = dir.path() / "Assets";
    fs::copy(WR_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path levelFile = assets / "Resources" / "Levels" / "Level1.json";
    json file = readJson(levelFile);
    ASSERT_NO_FATAL_FAILURE(c.alter(file["objects"][0]));
    std::ofstream(levelFile) << file.dump();

    const auto report = dir.path() / "r.json";
    std::string out;
    ASSERT_EQ(run("--headless --autoplay --dev --assets " + assets.string() + " --data-dir " +
                      (dir.path() / "data").string() + " --report " + report.string(),
                  out),
              0)
        << out;
    auto j = readJson(report);
    EXPECT_EQ(j["outcome"], c.outcome);
    EXPECT_EQ(j["template"], 1);
    EXPECT_GE(j["timeTaken"].get<double>(), c.minTime);
    EXPECT_LE(j["timeTaken"].get<double>(), c.maxTime);
    if (std::string(c.outcome) != "blocked") {
        // A lost level ends with the fail panel up: the run went on for its delay at least.
        EXPECT_GE(j["gameTime"].get<double>(), j["timeTaken"].get<double>() + panelDelay(assets));
    }
}

INSTANTIATE_TEST_SUITE_P(Level1, AutoplayOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace wr::test
