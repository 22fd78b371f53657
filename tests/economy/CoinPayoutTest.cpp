/*
 * Checks how an amount of coins is split into flying icons and how the value of those icons
 * reaches the saved balance. The table tests pass an amount to a splitting function and compare
 * the icon value and count it returns. The scene tests start a payout through the effect
 * singleton, step simulated time and read two saved integers, the balance and the amount still
 * pending. They need the scene loaded and a frame run first, and shared state is reset before and
 * after each test because the singleton is static.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/Constants.h"
#include "core/SharedState.h"
#include "economy/CoinPayout.h"
#include "economy/CoinsEffect.h"
#include "economy/EconomyComponents.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// One row for either split table: amount goes in, value and count are expected back. Their product
// may fall short of amount, as 155 expects 15 icons of 10, which is 150.
struct SplitCase {
    int amount;
    int value;
    int count;
};

// The two fixtures are empty and differ only in type, which lets each suite have its own table.
// The tables disagree: 1000 is 100 icons of 10 here but 1000 icons of 1 in the other suite.
class RewardSplitTest : public testing::TestWithParam<SplitCase> {};
class AmountSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(RewardSplitTest, AtMostAHundredIconsOfOneValue) {
    const CoinIcons icons = CoinPayout::forReward(GetParam().amount);
    EXPECT_EQ(icons.value, GetParam().value);
    EXPECT_EQ(icons.count, GetParam().count);
}

// The value grows tenfold as soon as the count would pass 100, and the remainder is dropped. 1224
// would need 122 icons of 10, so 12 icons of 100 are expected. Zero and negative amounts expect no
// icons but still a value of 1.
INSTANTIATE_TEST_SUITE_P(Rewards, RewardSplitTest,
                         testing::Values(SplitCase{0, 1, 0}, SplitCase{-5, 1, 0}, SplitCase{15, 1, 15},
                                         SplitCase{93, 1, 93}, SplitCase{100, 1, 100}, SplitCase{101, 10, 10},
                                         SplitCase{155, 10, 15}, SplitCase{1000, 10, 100},
                                         SplitCase{1224, 100, 12}, SplitCase{100000, 1000, 100},
                                         SplitCase{1000000, 10000, 100}, SplitCase{5000000, 100000, 50}));

TEST_P(AmountSplitTest, FollowsTheEffectsOwnTable) {
    const CoinIcons icons = CoinPayout::forAmount(GetParam().amount);
    EXPECT_EQ(icons.count, GetParam().count);
    // Without icons the value means nothing, so the 1 in the zero row is not compared.
    if (icons.count > 0) {
        EXPECT_EQ(icons.value, GetParam().value);
    }
}

// The value changes at fixed limits here, both inclusive: 1000 is still single coins and 1001
// becomes 10 icons of 100, while 90000 gives 900 icons of 100 and 90001 gives 90 of 1000.
INSTANTIATE_TEST_SUITE_P(Amounts, AmountSplitTest,
                         testing::Values(SplitCase{0, 1, 0}, SplitCase{1000, 1, 1000}, SplitCase{1001, 100, 10},
                                         SplitCase{90000, 100, 900}, SplitCase{90001, 1000, 90},
                                         SplitCase{1000000, 1000, 1000}, SplitCase{2500000, 100000, 25}));

// A canvas with the container the icons burst from and the counter they fly to, and the coin
// icon template.
const char* kPayoutScene = R"({"format": 1, "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "parent", "name": "Coins", "components": [{"type": "UIRect", "size": [200, 200]}]},
    {"id": "counter", "name": "Counter", "components": [{"type": "UIRect", "position": [-400, -800], "size": [80, 80]}]}]},
  {"id": "effect", "name": "Effect", "components": [{"type": "CoinsEffect", "RewardPrefabParent": "#parent",
     "CoinsPrefab": "@Prefabs/Coin", "CoinsDestination": "#counter"}]}]})";
const char* kCoinTemplate = R"({"format": 1, "objects": [{"name": "Coin Icon", "components": [
    {"type": "UIRect", "size": [84, 84]}, {"type": "Image", "sprite": "Coin"}]}]})";

class CoinPayoutTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes before the load, so that the components the scene creates do not meet state left
        // by an earlier test in the same process.
        resetSharedState();
        w.writeAsset("Scenes/Payout.json", kPayoutScene);
        // The scene refers to this file as "@Prefabs/Coin", without the Resources folder or the
        // extension.
        w.writeAsset("Resources/Prefabs/Coin.json", kCoinTemplate);
        ASSERT_TRUE(w.world->loadSceneNow("Payout"));
        w.frames(1);
    }
    void TearDown() override { resetSharedState(); }
    int coins() const { return w.prefs->getInt(Constants::CoinsKey, 0); }
    int pending() const { return w.prefs->getInt(Constants::PendingCoinsKey, 0); }
    // Icons are children of the object given as RewardPrefabParent, so its child count is the
    // number in the air.
    std::size_t iconsFlying() { return w.object("Coins").childCount(); }

    TestWorld w{[](ComponentRegistry& r) { registerEconomyComponents(r); }};
};

// The whole amount is recorded as pending at once; icons land between 0.55 s and 1.1 s, each
// moving its value from pending into the balance, and go away.
TEST_F(CoinPayoutTest, IconsCreditTheirValueAsTheyLand) {
    // A balance other than zero shows that icons add to it instead of replacing it: 7 + 30 = 37.
    w.prefs->setInt(Constants::CoinsKey, 7);
    CoinsEffect::Instance->AnimateCoins(30);
    EXPECT_EQ(iconsFlying(), 30u);
    EXPECT_EQ(pending(), 30);
    EXPECT_EQ(coins(), 7);
    w.seconds(0.5);
    EXPECT_EQ(coins(), 7) << "no icon lands before 0.55 s";
    w.seconds(0.7);
    EXPECT_EQ(coins(), 37);
    EXPECT_EQ(pending(), 0);
    // Landed icons are counted only after one more frame, which gives their removal time to take
    // effect.
    w.frames(1);
    EXPECT_EQ(iconsFlying(), 0u);
}

// Leaving the scene mid-flight, or a process that dies and starts again, credits every coin
// exactly once.
TEST_F(CoinPayoutTest, APayoutCutShortIsSettledOnceWhenTheEffectGoes) {
    CoinsEffect::Instance->AnimateCoins(1500);  // 15 icons of 100
    w.seconds(0.8);
    // At 0.8 s some icons may have landed and others not. The test does not fix how many, only
    // that balance and pending together still make 1500.
    const int landed = coins();
    EXPECT_EQ(landed + pending(), 1500);
    w.world->destroy(w.object("Effect"));
    w.frames(1);
    EXPECT_EQ(coins(), 1500);
    EXPECT_EQ(pending(), 0);
    w.seconds(1.5);
    EXPECT_EQ(coins(), 1500) << "icons still flying after the settle credit nothing more";

    w.prefs->setInt(Constants::PendingCoinsKey, 250);  // as a killed process leaves it
    CoinPayout::settle(*w.prefs);
    EXPECT_EQ(coins(), 1750);
    EXPECT_EQ(pending(), 0);
}

// A balance at the top of int takes no more and never wraps round to a negative number.
TEST_F(CoinPayoutTest, ABalanceAtTheTopStaysThere) {
    // Both numbers start so near the limit that a plain addition of 30 would overflow either of
    // them.
    w.prefs->setInt(Constants::CoinsKey, INT_MAX - 10);
    w.prefs->setInt(Constants::PendingCoinsKey, INT_MAX - 5);
    CoinsEffect::Instance->AnimateCoins(30);
    EXPECT_EQ(pending(), INT_MAX);
    w.seconds(1.5);
    EXPECT_EQ(coins(), INT_MAX);
    CoinPayout::settle(*w.prefs);
    EXPECT_EQ(coins(), INT_MAX);
    EXPECT_GE(pending(), 0);
}

TEST_F(CoinPayoutTest, TheNewestEffectIsTheSingleton) {
    // Kept only to compare addresses. It is never dereferenced after the copy is made, so the test
    // does not depend on the first effect still existing.
    CoinsEffect* first = CoinsEffect::Instance.get();
    ASSERT_NE(first, nullptr);
    w.world->instantiate(w.object("Effect"));
    w.frames(1);
    EXPECT_NE(CoinsEffect::Instance.get(), first);
    EXPECT_EQ(w.world->find("Effect")->getComponent<CoinsEffect>(), CoinsEffect::Instance.get());
}

} // namespace
} // namespace wr::test
