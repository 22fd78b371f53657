// The runner with the game's own scenes and the local services: a first launch with the bot,
// the next launch, the event store as --analytics prints it and as --report lists it, and bad
// settings and remote values.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Launches the program on the game's own scenes and judges it by its exit code, output and JSON
// report. Launches within a test share one data folder, so consent and recorded events carry over
// and the order of the runs matters: wait without consent, play, relaunch, then print the store.
// The other tests feed in a bad settings file or remote value and expect the run to finish
// normally, with the complaint in the log.
struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Collects both output streams until the child closes them, then turns the wait status into an
// exit code; -1 means that it did not start or did not exit normally.
RunResult wordrunner(const std::string& args) {
    RunResult r;
    FILE* p = popen((std::string(WORDRUNNER_PATH) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class ServicesCli : public ::testing::Test {
protected:
    // Written before each test because base() always names this file; a test that needs other
    // settings overwrites it before its run.
    void SetUp() override {
        // The game's ad settings, with a banner that pays only when shown (a fixed count of reports).
        std::ofstream(dir.path() / "ads.json") << R"({"bannerRefreshSeconds": 0})";
    }
    // Repeated calls name the same data folder and the same report file: stored data builds up,
    // while the report has to be read before the next run that uses base().
    std::string base() const {
        return "--headless --data-dir " + (dir.path() / "data").string() + " --ad-settings " +
               (dir.path() / "ads.json").string() + " --report " + (dir.path() / "r.json").string();
    }
    nlohmann::json report() const {
        std::ifstream in(dir.path() / "r.json");
        return nlohmann::json::parse(in);
    }
    // Flattens each entry to "service kind name", such as "Analytics ad Banner", so one comparison
    // of lists catches missing, extra and misplaced reports.
    static std::vector<std::string> names(const nlohmann::json& analytics) {
        std::vector<std::string> out;
        for (const auto& a : analytics)
            out.push_back(a["service"].get<std::string>() + " " + a["kind"].get<std::string>() + " " +
                          a["name"].get<std::string>());
        return out;
    }
    // Looks for the part anywhere within a single log entry; text spread over two entries is not
    // found.
    static bool logHas(const nlohmann::json& j, const std::string& part) {
        for (const auto& l : j["log"])
            if (l["text"].get<std::string>().find(part) != std::string::npos) return true;
        return false;
    }
    TempDir dir;
};

TEST_F(ServicesCli, AFirstLaunchRecordsNothingUntilConsentAndTheNextLaunchSkipsIt) {
    // With neither the bot nor a consent preference, 30 seconds must not take the game past the
    // splash scene.
    RunResult waiting = wordrunner(base() + " --seconds 30");
    ASSERT_EQ(waiting.exitCode, 0) << waiting.output;
    EXPECT_EQ(report()["scene"], "Splash");
    EXPECT_TRUE(report()["analytics"].empty());
    RunResult table = wordrunner("--analytics --data-dir " + (dir.path() / "data").string());
    EXPECT_NE(table.output.find("no reports yet"), std::string::npos) << table.output;

    // Same data folder and still no consent preset, so UserConsent can become 1 only during this
    // run.
    RunResult played = wordrunner(base() + " --autoplay");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    nlohmann::json j = report();
    EXPECT_EQ(j["scene"], "Gameplay");
    EXPECT_EQ(j["prefs"]["UserConsent"], 1);
    // Each paid ad leaves this pair just before its own "Analytics ad" entry. Four ads give 4 x 3
    // = 12 entries, and the level events and custom events add 6, which makes the 18 counted
    // below.
    const std::vector<std::string> paid = {"EventAnalytics event ad_impression", "Attribution adRevenue LocalAdNetwork"};
    // The start-up's app-open ad and banner; level 1 won with a right word; the double reward
    // taken at once on the complete panel, the panel's interstitial shown right after it.
    EXPECT_EQ(names(j["analytics"]),
              (std::vector<std::string>{paid[0], paid[1], "Analytics ad AppOpen", paid[0], paid[1], "Analytics ad Banner",
                                        "EventAnalytics event Level_1_Started", "Analytics progression Started",
                                        "EventAnalytics event Level_1_Completed_Right", "Analytics progression Completed",
                                        "Analytics custom RewardedAd", paid[0], paid[1], "Analytics ad Reward",
                                        "Analytics custom InterAd", paid[0], paid[1], "Analytics ad Interstitial"}));
    // The indices follow the list above: 0 is the app-open ad's impression, 7 the progression's
    // start and 9 its completion. A report inserted earlier shifts them.
    EXPECT_EQ(j["analytics"][0]["parameters"]["ad_format"], "APPOPEN");
    EXPECT_EQ(j["analytics"][7]["parameters"]["stage"], "1");
    EXPECT_EQ(j["analytics"][9]["parameters"]["stage"], "1");
    EXPECT_EQ(j["ads"]["REWARDED"], 1);
    EXPECT_EQ(j["ads"]["rewardsDelivered"], 1);
    EXPECT_EQ(j["levels"][0]["doubleReward"], true);
    EXPECT_EQ(j["ads"]["APPOPEN"], 1) << "the bot closed the start-up's ad and went on to play";
    EXPECT_EQ(j["ads"]["BANNER"], 1);

    // Sets no consent itself, and two frames leave no time to ask for it.
    RunResult next = wordrunner(base() + " --dev --frames 2");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_TRUE(logHas(report(), "InitCalled")) << "consent is remembered: the ad service starts at once";
    EXPECT_TRUE(report()["analytics"].empty()) << "the report lists this launch's reports only";

    // The launches before and after the played one recorded nothing, so the store counts 1 launch.
    // The last 11 of 18 reports are entries 8 to 18, beginning with the progression's start;
    // Level_1_Started is entry 7, so its name has to come from another part of the printout.
    table = wordrunner("--analytics --analytics-rows 11 --data-dir " + (dir.path() / "data").string());
    ASSERT_EQ(table.exitCode, 0) << table.output;
    EXPECT_NE(table.output.find("18 reports from 1 launches"), std::string::npos) << table.output;
    EXPECT_NE(table.output.find("Level_1_Started"), std::string::npos) << table.output;
    EXPECT_NE(table.output.find("The last 11 reports:"), std::string::npos) << table.output;
    EXPECT_NE(table.output.find(R"({"environment":"Level_","stage":"1"})"), std::string::npos) << table.output;
}

TEST_F(ServicesCli, BadAdSettingsAreNamedAndTheGameGoesOnWithoutAds) {
    // Replaces the file from SetUp with text where a number belongs.
    std::ofstream(dir.path() / "ads.json") << R"({"fillRate": "plenty"})";
    // Consent is preset so that the start-up does not wait on the splash scene; the run must reach
    // Gameplay within 8 seconds although no ad is served.
    RunResult r = wordrunner(base() + " --set-pref UserConsent=1 --seconds 8");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json j = report();
    // Checks the whole message: file, field, allowed range and consequence.
    EXPECT_TRUE(logHas(j, (dir.path() / "ads.json").string() + ": field \"fillRate\" must be a number from 0 to 1; "
                                                            "the local ad network serves no ads"))
        << r.output;
    EXPECT_EQ(j["scene"], "Gameplay");
    EXPECT_EQ(j["ads"]["APPOPEN"], 0);
    EXPECT_EQ(j["ads"]["BANNER"], 0);
}

TEST_F(ServicesCli, ARemoteValueThatIsNotADecimalIntegerIsNamedAndLeavesTheOldValue) {
    // Both values are strings, but "4" reads as a decimal integer and "soon" does not. The log
    // must name the key, the refused text and the value kept, 20.
    std::ofstream(dir.path() / "remote.json") << R"({"InterDelay": "soon", "MinWordLength": "4"})";
    RunResult r = wordrunner(base() + " --set-pref UserConsent=1 --seconds 5 --remote-config " +
                       (dir.path() / "remote.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(logHas(report(), "remote configuration: \"InterDelay\" is \"soon\", not a decimal integer; "
                                 "InterDelay stays 20"))
        << r.output;
}

} // namespace
} // namespace wr::test
