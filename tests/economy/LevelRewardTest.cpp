/*
 * Checks the coin reward of a level against a table of ordinary levels, levels below 1 and levels
 * whose reward exceeds int.
 */
#include <gtest/gtest.h>

#include <climits>

#include "economy/LevelReward.h"

namespace wr {
namespace {

struct RewardCase {
    int shownLevel;
    int reward;
};

class LevelRewardTest : public testing::TestWithParam<RewardCase> {};

// 30 n + n^0.8, rounded: the growth a player sees level after level.
TEST_P(LevelRewardTest, GrowsWithTheShownLevel) {
    EXPECT_EQ(LevelReward::forLevel(GetParam().shownLevel), GetParam().reward);
}

// Level 7 gives 210 + 4.74, rounded to 215. For 71582788 the product is 2147483640, still 7 below
// INT_MAX, so the power term is what reaches the cap.
INSTANTIATE_TEST_SUITE_P(Levels, LevelRewardTest,
                         testing::Values(RewardCase{1, 31}, RewardCase{2, 62}, RewardCase{7, 215},
                                         RewardCase{10, 306}, RewardCase{100, 3040},
                                         RewardCase{INT_MAX, INT_MAX}, RewardCase{71582788, INT_MAX},
                                         RewardCase{0, 0}, RewardCase{-5, 0}, RewardCase{INT_MIN, 0}));

} // namespace
} // namespace wr
