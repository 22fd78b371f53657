// The start-up's remote-configuration callback: each key's text parsed as a decimal integer in
// its sane range; a refused value leaves the old one with one error line naming key and text.
#include <gtest/gtest.h>

#include <map>

#include "core/Constants.h"
#include "core/SharedState.h"
#include "platform/log/Log.h"
#include "platform/services/AnalyticsService.h"
#include "services/RemoteConfig.h"

namespace wr {
namespace {

// Remote values from a map; every other operation does nothing.
class RemoteValues : public AnalyticsService {
public:
    explicit RemoteValues(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    void initialize() override {}
    void customEvent(std::string_view) override {}
    void progressionEvent(ProgressionStatus, std::string_view, std::string_view) override {}
    void adEvent(AdType, std::string_view, std::string_view, double) override {}
    void requestRemoteValues(std::function<void()>) override {}
    // Only a missing key gets the default. Text that is present is returned unchanged, even if it
    // is no number, so the code under test has to judge it. The key is copied into a std::string
    // because this map cannot look up a string_view.
    std::string readRemoteValue(std::string_view key, std::string_view defaultValue) const override {
        auto it = values_.find(std::string(key));
        return it == values_.end() ? std::string(defaultValue) : it->second;
    }

private:
    std::map<std::string, std::string> values_;
};

// One row of the table: the remote texts, the two settings expected afterwards and the expected
// log line. The start values differ from the defaults 20 and 3, so a row can tell a kept value
// from a defaulted one.
struct RemoteCase {
    const char* name;
    std::map<std::string, std::string> values;
    int interDelay;     // after the callback, from the start values 30 and 4
    int minWordLength;
    const char* error;  // the one error line, or "" for none
};

class RemoteConfigTest : public ::testing::TestWithParam<RemoteCase> {
protected:
    void SetUp() override {
        resetSharedState();
        // Set after the reset, which would otherwise overwrite them.
        Constants::InterDelay = 30;
        Constants::MinWordLength = 4;
    }
    void TearDown() override { resetSharedState(); }
};

// Calls the callback's work directly with a fake service, so no clock or fetch is involved.
TEST_P(RemoteConfigTest, AppliesTheValuesItCanAndNamesTheOneItCannot) {
    Log log;
    RemoteConfig::apply(RemoteValues(GetParam().values), log);
    EXPECT_EQ(Constants::InterDelay, GetParam().interDelay);
    EXPECT_EQ(Constants::MinWordLength, GetParam().minWordLength);
    // Tests the first character, so a row without an error text takes the other branch. The size
    // is asserted before the first line is read.
    if (*GetParam().error) {
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, GetParam().error);
    } else {
        // gtest evaluates the streamed text only when the check fails, so the first line is not
        // read from an empty log.
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    }
}

// InterDelay is handled first and a refusal ends the work: with "soon" and "5", MinWordLength
// stays 4. A value already applied is kept when the second is refused: "25" and "13" give 25 and
// 4. Both ranges include their ends, so 86401 is refused by one. A number too big for an int is
// reported as not an integer, not cut down, and a leading space is refused although a sign is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteConfigTest,
    ::testing::Values(
        RemoteCase{"NoRemoteValuesGiveTheDefaults", {}, 20, 3, ""},
        RemoteCase{"BothGiven", {{"InterDelay", "45"}, {"MinWordLength", "5"}}, 45, 5, ""},
        RemoteCase{"SignedAndZero", {{"InterDelay", "+0"}, {"MinWordLength", "0"}}, 0, 0, ""},
        RemoteCase{"InterDelayNotANumberStopsBeforeMinWordLength",
                   {{"InterDelay", "soon"}, {"MinWordLength", "5"}}, 30, 4,
                   "remote configuration: \"InterDelay\" is \"soon\", not a decimal integer; InterDelay stays 30"},
        RemoteCase{"InterDelayWithAFraction", {{"InterDelay", "4.5"}}, 30, 4,
                   "remote configuration: \"InterDelay\" is \"4.5\", not a decimal integer; InterDelay stays 30"},
        RemoteCase{"InterDelayWithSpace", {{"InterDelay", " 45"}}, 30, 4,
                   "remote configuration: \"InterDelay\" is \" 45\", not a decimal integer; InterDelay stays 30"},
        RemoteCase{"InterDelayTooBigForAnInt", {{"InterDelay", "99999999999"}}, 30, 4,
                   "remote configuration: \"InterDelay\" is \"99999999999\", not a decimal integer; InterDelay stays 30"},
        RemoteCase{"InterDelayNegative", {{"InterDelay", "-1"}}, 30, 4,
                   "remote configuration: \"InterDelay\" is -1, outside 0 to 86400; InterDelay stays 30"},
        RemoteCase{"InterDelayAboveADay", {{"InterDelay", "86401"}}, 30, 4,
                   "remote configuration: \"InterDelay\" is 86401, outside 0 to 86400; InterDelay stays 30"},
        RemoteCase{"MinWordLengthAboveTheLongestLevelWord", {{"InterDelay", "25"}, {"MinWordLength", "13"}}, 25, 4,
                   "remote configuration: \"MinWordLength\" is 13, outside 0 to 12; MinWordLength stays 4"},
        RemoteCase{"MinWordLengthEmpty", {{"MinWordLength", ""}}, 20, 4,
                   "remote configuration: \"MinWordLength\" is \"\", not a decimal integer; MinWordLength stays 4"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace wr
