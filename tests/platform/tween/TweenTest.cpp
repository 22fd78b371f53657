// Tweens: easing curves, sequence timing, exactly-once completion, UI element moves, and
// sequences whose target is destroyed or killed.
#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Checks the easing curves as plain functions, then sequences that move and scale objects over
// simulated frames. A test builds a sequence on a target, runs a number of frames, and compares
// the position, the scale or the count of completions with values worked out by hand. Steps run
// one after another, and killing or destroying the target ends its sequence without the completion
// call. The frame time is a sixteenth of a second because a float holds it exactly: 4 frames are
// 0.25 s with no rounding, so a step ends on the very frame a test expects.
constexpr float kDt = 1.0f / 16;

// t may lie outside 0 to 1, to check that a curve holds its end value there.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, HasItsValue) { EXPECT_NEAR(ease(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f); }

// Linear at 1.5 stays at 1 and OutBack at -0.5 stays at 0. InBack is OutBack mirrored, so at the
// midpoint it gives 1 - 1.0876975 = -0.0876975. InOutSine at 0.25 is (1 - cos(45°)) / 2 =
// 0.1464466.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseCurve,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::Linear, 1.5f, 1.0f},
                      EaseCase{Ease::OutBack, 0.0f, 0.0f}, EaseCase{Ease::OutBack, 1.0f, 1.0f},
                      // 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2 at t = 0.5
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::OutBack, -0.5f, 0.0f},
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::InBack, 1.0f, 1.0f},
                      EaseCase{Ease::InOutSine, 0.25f, 0.1464466f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::OutCubic, 1.0f, 1.0f}));

TEST(EaseCurves, EveryCurveRunsFromZeroToOne) {
    // The list is written out by hand, so a curve added to Ease has to be added here to be
    // covered.
    for (Ease e : {Ease::Linear, Ease::OutBack, Ease::InBack, Ease::InOutSine, Ease::OutQuad, Ease::InQuad, Ease::OutCubic}) {
        EXPECT_NEAR(ease(e, 0), 0.0f, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(ease(e, 1), 1.0f, 1e-6f) << static_cast<int>(e);
    }
}

TEST(EaseCurves, BackEaseOutOvershootsByAboutTenPercent) {
    float peak = 0, at = 0;
    // Samples the curve in steps of 0.001. By the formula in the table above, the slope is zero at
    // t = 1 - 3.40316 / 8.10474, about 0.58, where the value is about 1.1.
    for (int i = 0; i <= 1000; ++i) {
        const float t = i / 1000.0f;
        if (ease(Ease::OutBack, t) > peak) peak = ease(Ease::OutBack, t), at = t;
    }
    EXPECT_NEAR(peak, 1.0998f, 1e-3f);
    EXPECT_NEAR(at, 0.58f, 0.01f);
}

class Tweening : public ::testing::Test {
protected:
    Object* make(const char* name, Vec3 at = {0, 0, 0}) {
        Object* o = tw.world->createObject(name);
        o->setPosition(at);
        return o;
    }
    Tweens& tweens() { return tw.world->tweens(); }
    TestWorld tw;
};

TEST_F(Tweening, StepsRunInTurnAndCompletionIsCalledExactlyOnce) {
    Object* coin = make("Coin");
    int done = 0;
    // The steps last 8, 4 and 4 frames of kDt, one second together. Without a named curve the move
    // is even, so x is 4 after the first 4 frames and 8 after the next 4.
    tweens().sequence(*coin).moveTo({8, 0, 0}, 0.5f).wait(0.25f).moveTo({8, 4, 0}, 0.25f).onComplete([&] { ++done; });
    tw.frames(4, kDt);
    EXPECT_NEAR(coin->position().x, 4.0f, 1e-4f);
    tw.frames(4, kDt);
    EXPECT_NEAR(coin->position().x, 8.0f, 1e-4f);
    tw.frames(4, kDt);  // waiting
    EXPECT_NEAR(coin->position().y, 0.0f, 1e-4f);
    tw.frames(2, kDt);
    EXPECT_NEAR(coin->position().y, 2.0f, 1e-4f);
    EXPECT_EQ(done, 0);
    tw.frames(2, kDt);  // one second in all
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(coin->position().y, 4.0f, 1e-4f);
    // Runs far past the end, to catch a sequence that completes again or stays in the list.
    tw.frames(40, kDt);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(Tweening, TimeLeftOverInAFrameCarriesIntoTheNextStep) {
    Object* coin = make("Coin");
    tweens().sequence(*coin).moveTo({1, 0, 0}, 0.1f).moveTo({1, 10, 0}, 1.0f);
    // The first move uses up 0.1 s of the 0.2 s frame. The other 0.1 s goes to the second move, a
    // tenth of its way to 10, so y is 1. Without the carry y would still be 0.
    tw.frames(1, 0.2f);  // 0.1 s into the second move
    EXPECT_NEAR(coin->position().y, 1.0f, 1e-4f);
}

TEST_F(Tweening, BackEaseOutPassesTheTargetAndSettlesOnIt) {
    Object* coin = make("Coin");
    bool passed = false;
    tweens().sequence(*coin).moveTo({10, 0, 0}, 0.5f, Ease::OutBack);
    for (int i = 0; i < 8; ++i) {
        tw.frames(1, kDt);
        // The curve peaks at about 1.1, near x = 11. Eight frames do not hit the peak exactly, but
        // the fifth, at t = 0.625, gives about 10.97, well over the limit of 10.5.
        passed = passed || coin->position().x > 10.5f;
    }
    EXPECT_TRUE(passed);
    EXPECT_NEAR(coin->position().x, 10.0f, 1e-4f);
}

TEST_F(Tweening, ASequenceWithoutStepsCompletesAtTheNextAdvance) {
    Object* coin = make("Coin");
    int done = 0;
    tweens().sequence(*coin).onComplete([&] { ++done; });
    // More frames than needed, so a sequence without steps that completed on every frame would be
    // noticed.
    tw.frames(3, kDt);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweening, DestroyedTargetEndsItsSequenceWithoutTheCallback) {
    Object* doomed = make("Doomed");
    Object* other = make("Other");
    int doomedDone = 0, otherDone = 0;
    tweens().sequence(*doomed).moveTo({1, 0, 0}, 0.25f).onComplete([&] { ++doomedDone; });
    tweens().sequence(*other).moveTo({1, 0, 0}, 0.25f).onComplete([&] { ++otherDone; });
    tw.frames(2, kDt);
    // Halfway through the 0.25 s moves, so both sequences are still running. The other one must
    // finish as if nothing had happened.
    tw.world->destroy(*doomed);
    tw.frames(10, kDt);
    EXPECT_EQ(doomedDone, 0);
    EXPECT_EQ(otherDone, 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(Tweening, KillDropsOnlyThatTargetsSequences) {
    Object* a = make("A");
    Object* b = make("B");
    int aDone = 0, bDone = 0;
    tweens().sequence(*a).moveTo({1, 0, 0}, 0.25f).onComplete([&] { ++aDone; });
    tweens().sequence(*a).wait(0.1f).onComplete([&] { ++aDone; });
    tweens().sequence(*b).moveTo({1, 0, 0}, 0.25f).onComplete([&] { ++bDone; });
    // One frame is 0.0625 s, so neither the 0.25 s move nor the 0.1 s wait of A has ended and both
    // are there to be killed. A has come a quarter of the way, which is the 0.25 checked at the
    // end.
    tw.frames(1, kDt);
    tweens().kill(*a);
    EXPECT_EQ(tweens().activeCount(), 1u);
    tw.frames(10, kDt);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_NEAR(a->position().x, 0.25f, 1e-4f) << "a killed move stays where it was";
}

TEST_F(Tweening, CompletionMayDestroyItsTargetAndStartOtherSequences) {
    // The coin payout: each icon credits on arrival and is destroyed; here one also sends a follower.
    Object* icon = make("Icon");
    Object* follower = make("Follower");
    int credits = 0;
    // The callback runs while the tweens are being advanced, so destroying the finished target and
    // starting a new sequence there must not upset that pass over the running ones.
    tweens().sequence(*icon).moveTo({0, 5, 0}, 0.25f).onComplete([&] {
        ++credits;
        tw.world->destroy(*icon);
        tweens().sequence(*follower).moveTo({0, 5, 0}, 0.25f).onComplete([&] { ++credits; });
    });
    tw.frames(4, kDt);
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(tw.world->find("Icon"), nullptr);
    // The icon arrived exactly at the end of the fourth frame, so the follower has its full 0.25 s
    // ahead, another 4 frames.
    tw.frames(4, kDt);
    EXPECT_EQ(credits, 2);
    EXPECT_NEAR(follower->position().y, 5.0f, 1e-4f);
}

class UITweening : public Tweening {
protected:
    // Coin sits directly on the canvas, while Small sits in a Holder that is shifted by 200 and
    // scaled by 0.5. The two give the canvas-point test one target with a plain parent and one
    // with a scaled parent.
    UITweening() {
        tw.writeAsset("Scenes/UI.json", R"({"format": 1, "objects": [{"name": "Canvas", "components": [
            {"type": "Canvas"}, {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}],
            "children": [{"name": "Coin", "components": [{"type": "UIRect", "size": [100, 100]}]},
                         {"name": "Holder", "components": [{"type": "UIRect", "position": [200, 0], "scale": 0.5}],
                          "children": [{"name": "Small", "components": [{"type": "UIRect", "size": [100, 100]}]}]}]}]})");
        EXPECT_TRUE(tw.world->loadSceneNow("UI"));
        coin = tw.world->find("Coin");
        rect = coin->getComponent<UIRect>();
    }
    Object* coin = nullptr;
    UIRect* rect = nullptr;
};

TEST_F(UITweening, MovesAndScalesTheElementOnTopOfItsLayout) {
    // moveUI() goes by a distance, not to a place: {0, -80} and then {40, 0} end at {40, -80}. The
    // checks come at 2, 6 and 10 frames, the middle of each step, so they read -40, then 20, then
    // a scale of 1.5 between 1 and 2.
    tweens().sequence(*coin).moveUI({0, -80}, 0.25f).moveUI({40, 0}, 0.25f).scaleUI(2.0f, 0.25f);
    tw.frames(2, kDt);
    EXPECT_NEAR(rect->offset.y, -40.0f, 1e-3f);
    tw.frames(4, kDt);
    EXPECT_NEAR(rect->offset.x, 20.0f, 1e-3f) << "the second move starts where the first ended";
    EXPECT_NEAR(rect->offset.y, -80.0f, 1e-3f);
    tw.frames(4, kDt);
    EXPECT_NEAR(rect->scale, 1.5f, 1e-4f);
    tw.frames(2, kDt);
    EXPECT_NEAR(rect->scale, 2.0f, 1e-4f);
    EXPECT_EQ(rect->position, Vec2(0, 0)) << "the layout itself is left alone";
}

TEST_F(UITweening, MoveToACanvasPointEndsWithTheCentreThere) {
    // The target point is taken when the step begins, after the first move; a scaled parent
    // shrinks the element's offsets on the canvas.
    for (const char* name : {"Coin", "Small"}) {
        Object* o = tw.world->find(name);
        // The steps take 2 and 4 frames, so the 6 frames below end exactly on the target. For
        // Small, one unit on the canvas needs two units of offset because of the parent's scale of
        // 0.5.
        tweens().sequence(*o).moveUI({300, 300}, 0.125f).moveUITo({100, 200}, 0.25f, Ease::OutBack);
        tw.frames(6, kDt);
        const Vec2 centre = o->getComponent<UIRect>()->canvasRect().center();
        EXPECT_NEAR(centre.x, 100.0f, 1e-2f) << name;
        EXPECT_NEAR(centre.y, 200.0f, 1e-2f) << name;
    }
}

TEST_F(Tweening, AUIStepOnAPlainObjectIsReportedAndOnlyWaits) {
    Object* plain = make("Plain");
    int done = 0;
    // Plain has no UIRect, so nothing can move, yet the step keeps its 0.25 s: not done after 3
    // frames, done after the fourth. Steps after it and the completion thus keep their timing.
    tweens().sequence(*plain).moveUI({10, 0}, 0.25f).onComplete([&] { ++done; });
    tw.frames(3, kDt);
    EXPECT_EQ(done, 0);
    tw.frames(1, kDt);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(tw.world->log().contains("tween on 'Plain': moveUI needs a UI element (a UIRect); the step only waits"));
}

} // namespace
} // namespace wr::test
