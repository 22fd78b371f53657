// The local ad network's settings file: every field checked for its type and range; a problem
// names the file and the field, and the network then serves no ads.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/services/AdNetworkSettings.h"
#include "tests/support/TestWorld.h"

namespace wr {
namespace {

// Feeds settings files to AdNetworkSettings::load and checks the pair it gives back, the settings
// and an error text. Each bad file is written to a temporary directory and must yield an error
// with the file's path and the faulty field, together with settings that serve no ads. Separate
// tests cover a path with no file, a path that holds a FIFO, and the game's own file, which must
// load without an error.
struct BadSettings {
    const char* name;
    const char* text;
    const char* field;  // named in the error
};

class AdNetworkSettingsTest : public ::testing::TestWithParam<BadSettings> {
protected:
    std::filesystem::path write(const std::string& text) {
        const auto file = dir.path() / "AdNetwork.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before load opens the file.
        std::ofstream(file) << text;
        return file;
    }
    test::TempDir dir;
};

TEST_P(AdNetworkSettingsTest, IsRefusedNamingFileAndFieldAndServesNoAds) {
    const auto file = write(GetParam().text);
    std::string error;
    const AdNetworkSettings s = AdNetworkSettings::load(file, error);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
    EXPECT_NE(error.find("serves no ads"), std::string::npos) << error;
    EXPECT_FALSE(s.servesAds);
    // Checked for every case, also where another field is at fault: a refused file leaves the fill
    // rate at 0, so code that looks only at that value finds no ads either.
    EXPECT_EQ(s.fillRate, 0);
}

// The large numbers probe different limits. 1e400 does not fit a double, so the JSON parsing
// fails. 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer, and 2147483648 is 2^31,
// one more than a 32-bit int holds. Names are case-sensitive, and an unknown one such as fillrate
// is refused, not ignored.
INSTANTIATE_TEST_SUITE_P(
    Files, AdNetworkSettingsTest,
    ::testing::Values(BadSettings{"NotJson", "{\"fillRate\": ", "not valid JSON"},
                      BadSettings{"NotAnObject", "[1, 2]", "one JSON object"},
                      BadSettings{"FillAsText", R"({"fillRate": "all"})", "\"fillRate\""},
                      BadSettings{"FillAboveOne", R"({"fillRate": 1.5})", "\"fillRate\""},
                      BadSettings{"NegativeLoad", R"({"loadSeconds": -1})", "\"loadSeconds\""},
                      BadSettings{"CloseButtonTooLate", R"({"closeAfterSeconds": 6})", "\"closeAfterSeconds\""},
                      BadSettings{"RewardTooLate", R"({"rewardedSeconds": 30})", "\"rewardedSeconds\""},
                      BadSettings{"FailedLoadsNotWhole", R"({"failedLoads": 1.5})", "\"failedLoads\""},
                      BadSettings{"UnknownFormat", R"({"ecpm": {"VIDEO": 3}})", "\"ecpm.VIDEO\""},
                      BadSettings{"NegativeEcpm", R"({"ecpm": {"INTER": -3}})", "\"ecpm.INTER\""},
                      BadSettings{"MisspeltField", R"({"fillrate": 0.5})", "\"fillrate\""},
                      BadSettings{"EmptyName", R"({"networkName": ""})", "\"networkName\""},
                      BadSettings{"NumberBeyondDouble", R"({"loadSeconds": 1e400})", "not valid JSON"},
                      BadSettings{"SeedBeyondLongLong", R"({"seed": 18446744073709551615})", "\"seed\""},
                      BadSettings{"SeedBeyondInt", R"({"seed": 2147483648})", "\"seed\""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(AdNetworkSettingsFileTest, AMissingFileIsNamedAndServesNoAds) {
    std::string error;
    const AdNetworkSettings s = AdNetworkSettings::load("/nonexistent/AdNetwork.json", error);
    EXPECT_NE(error.find("/nonexistent/AdNetwork.json: not found"), std::string::npos) << error;
    EXPECT_FALSE(s.servesAds);
}

TEST(AdNetworkSettingsFileTest, AFifoInPlaceOfTheFileIsNamedAndNotWaitedOn) {
    test::TempDir dir;
    const auto fifo = dir.path() / "AdNetwork.json";
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here. The
    // load must recognise the file type without waiting, or this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    const AdNetworkSettings s = AdNetworkSettings::load(fifo, error);
    EXPECT_NE(error.find("AdNetwork.json: is a FIFO (named pipe), not a file"), std::string::npos) << error;
    EXPECT_FALSE(s.servesAds);
}

TEST(AdNetworkSettingsFileTest, TheGamesOwnFileLoadsAsWritten) {
    std::string error;
    const AdNetworkSettings s = AdNetworkSettings::load(std::string(WR_ASSETS_DIR) + "/Settings/AdNetwork.json", error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(s.servesAds);
    // Only upper bounds are checked, so the times in the file can be tuned within the limit
    // without touching this test.
    EXPECT_LE(s.closeAfterSeconds, AdNetworkSettings::kMostSecondsOnScreen);
    EXPECT_LE(s.rewardedSeconds, AdNetworkSettings::kMostSecondsOnScreen);
    // An eCPM is the revenue of a thousand impressions, so one ad earns a thousandth of it: a
    // value of 3 gives 0.003.
    EXPECT_DOUBLE_EQ(s.revenue("INTER"), s.ecpm.at("INTER") / 1000);
}

} // namespace
} // namespace wr
