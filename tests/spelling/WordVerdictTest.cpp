/*
 * Checks the rules for judging a word, for the reward that follows and for revealing hints, as
 * plain calls without a world or scene. The first two run from tables: each row holds the inputs
 * and the expected results, and one test body is run for each row. The hint test is a single
 * sequence, because its counter and line carry over from call to call.
 */
#include <gtest/gtest.h>

#include <set>

#include "spelling/HintLetters.h"
#include "spelling/WordVerdict.h"

namespace wr {
namespace {

struct VerdictCase {
    const char* word;
    int minWordLength;
    Verdict::Kind kind;
    const char* message;
};

class WordVerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(WordVerdictTest, LengthRuleFirstThenTheDictionary) {
    // AT and A are in the dictionary, so when they come back as too short, the length rule must
    // have decided before the lookup.
    const std::set<std::string> words{"STAR", "AT", "A", ""};
    // The lookup holds words by reference, so the set has to outlive the verdict.
    const WordVerdict verdict(GetParam().minWordLength, [&](const std::string& w) { return words.count(w) > 0; });
    const Verdict v = verdict.judge(GetParam().word);
    EXPECT_EQ(v.kind, GetParam().kind);
    EXPECT_EQ(v.message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Words, WordVerdictTest, testing::Values(
    VerdictCase{"STAR", 3, Verdict::Kind::Valid, ""},
    VerdictCase{"TRAS", 3, Verdict::Kind::Invalid, ""},
    VerdictCase{"AT", 3, Verdict::Kind::TooShort, "MINIMUM LENGTH : 3"},
    VerdictCase{"STA", 5, Verdict::Kind::TooShort, "MINIMUM LENGTH : 5"},
    VerdictCase{"A", 0, Verdict::Kind::TooShort, "TOO SHORT"},
    VerdictCase{"AT", 0, Verdict::Kind::Valid, ""},
    VerdictCase{"", 0, Verdict::Kind::Valid, ""},    // an empty word goes to the dictionary
    VerdictCase{"", 3, Verdict::Kind::TooShort, "MINIMUM LENGTH : 3"}));

// The first four fields are inputs; after is the expected reward and completer the expected
// choice.
struct RewardCase {
    Verdict::Kind kind;
    int letters, reward, completers, after, completer;
};

class VerdictRewardTest : public testing::TestWithParam<RewardCase> {};

TEST_P(VerdictRewardTest, ValidMultipliesByTheChosenCompleterRejectedHalves) {
    const RewardCase& c = GetParam();
    EXPECT_EQ(WordVerdict::rewardAfter({c.kind, "", c.letters}, c.reward, c.completers), c.after);
    EXPECT_EQ(WordVerdict::completerFor(c.letters, c.completers), c.completer);
}

// Valid words multiply: 31 * 4 = 124, while 8 letters are capped at 6 completers, giving 31 * 6 =
// 186. A rejected word halves and drops the remainder, 31 / 2 = 15. 3 * 1000000000 does not fit an
// int and stops at its maximum.
INSTANTIATE_TEST_SUITE_P(Rewards, VerdictRewardTest, testing::Values(
    RewardCase{Verdict::Kind::Valid, 4, 31, 6, 124, 4},
    RewardCase{Verdict::Kind::Valid, 8, 31, 6, 186, 6},
    RewardCase{Verdict::Kind::Valid, 5, 31, 6, 155, 5},
    RewardCase{Verdict::Kind::Invalid, 5, 31, 6, 15, 5},
    RewardCase{Verdict::Kind::Valid, 3, 1000000000, 6, 2147483647, 3}));

TEST(HintLettersTest, RevealsTheWordLetterByLetterThenNothing) {
    std::string line = "HINT: ";
    int revealed = 0;
    // Four presses take revealed from 0 to 4. The fifth adds the t, and the sixth returns false
    // and leaves the line and the counter alone.
    for (int press = 0; press < 4; ++press) EXPECT_TRUE(HintLetters::revealNext("smart", revealed, line));
    EXPECT_EQ(line, "HINT: smar");
    EXPECT_TRUE(HintLetters::revealNext("smart", revealed, line));
    EXPECT_FALSE(HintLetters::revealNext("smart", revealed, line));
    EXPECT_EQ(line, "HINT: smart");
    EXPECT_EQ(revealed, 5);
}

} // namespace
} // namespace wr
