#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Levels, LevelRewardTest,
                         testing::Values(RewardCase{1, 31}, RewardCase{2, 62}, RewardCase{7, 215},
                                         RewardCase{10, 306}, RewardCase{100, 3040}));

} // namespace
} // namespace wr
