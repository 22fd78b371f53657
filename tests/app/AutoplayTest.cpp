// The bot plays the real game headless: every level from the menu to the spelling panel, and a
// script that runs into the hurdles loses the level and retries it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

int run(const std::string& args, std::string& output) {
    const std::string cmd = std::string(WORDRUNNER_PATH) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json readReport(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

class Autoplay : public ::testing::TestWithParam<int> {};

TEST_P(Autoplay, ReachesTheSpellingPanel) {
    TempDir dir;
    const int level = GetParam();
    const auto report = dir.path() / "r.json";
    std::string out;
    const int code = run("--headless --autoplay --dev --data-dir " + dir.path().string() + " --set-pref LevelNumber=" +
                             std::to_string(level) + " --set-pref \"Level Number To Show=" + std::to_string(level) +
                             "\" --report " + report.string(),
                         out);
    ASSERT_EQ(code, 0) << out;
    auto j = readReport(report);
    EXPECT_EQ(j["outcome"], "spelling") << j.dump(2).substr(0, 2000);
    EXPECT_EQ(j["template"], level);
    EXPECT_EQ(j["shownLevel"], level);
    EXPECT_GE(j["lettersHeld"].get<int>(), 3) << j["letters"];
    EXPECT_EQ(j["scene"], "Gameplay");
}

INSTANTIATE_TEST_SUITE_P(Levels, Autoplay, ::testing::Range(1, 7),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(AutoplayFresh, FirstLevelOnAFreshDataFolderHoldsThreeLetters) {
    TempDir dir;
    const auto report = dir.path() / "r.json";
    std::string out;
    ASSERT_EQ(run("--headless --autoplay --data-dir " + dir.path().string() + " --report " + report.string(), out), 0)
        << out;
    auto j = readReport(report);
    EXPECT_EQ(j["outcome"], "spelling");
    EXPECT_EQ(j["template"], 1);
    EXPECT_GE(j["lettersHeld"].get<int>(), 3);
}

} // namespace
} // namespace wr::test
