// The runner: forward run, finger steering within the side boundaries, landing and blockers.
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "runner/PlayerHealthManager.h"
#include "tests/support/RunnerFixture.h"

namespace wr::test {
namespace {

class PlayerHealthManagerTest : public RunnerTestBase {
protected:
    // Both arguments are JSON fragments that must begin with their own comma, or be empty. The
    // slide area is included because setTapped() goes through its instance and needs one in the
    // scene.
    void loadRunner(const std::string& runnerFields = "", const std::string& more = "") {
        load(runnerObject(runnerFields) + "," + groundObject() +
             R"(, {"id": "slide", "name": "SlideArea", "components": [{"type": "SlideArea"}]})" + more);
    }
    PlayerHealthManager& runner() { return comp<PlayerHealthManager>("Runner"); }
    Object& runnerObj() { return obj("Runner"); }
    std::string state() { return comp<Animator>("Runner").currentState(); }
    void setTapped(bool on) { SlideArea::Instance->Tapped = on; }

    // A finger pressed at x = `from` in one frame and moved by `dx` pixels in the next.
    void slide(float from, float dx) {
        // Two frames are needed because the first one reports the touch as Began, which does not
        // steer; the move is seen in the second. At 210 px per unit, a dx of 21 shifts the runner
        // by 0.1. The finger is left down afterwards.
        tw.world->input().pointerDown(0, from, 1500);
        tw.frames(1);
        tw.world->input().pointerMove(0, from + dx, 1500);
        tw.frames(1);
    }
};

TEST_F(PlayerHealthManagerTest, StartsWithBothSidesAllowedAndNotJumpingOrStumbling) {
    // These values are spoiled before loading, and the scene itself asks for both sides to be
    // closed. Starting the runner must override all of it, since the flags are static and outlive
    // a level.
    Constants::IsJumping = true;
    Constants::IsStumbling = true;  // left over from a stumble cut short in the last level
    tw.world->time().timeScale = 0.5f;
    loadRunner(R"(, "CanSlideRight": false, "CanSlideLeft": false)");
    EXPECT_TRUE(runner().CanSlideRight);
    EXPECT_TRUE(runner().CanSlideLeft);
    EXPECT_FALSE(Constants::IsJumping);
    EXPECT_FALSE(Constants::IsStumbling);
    EXPECT_EQ(tw.world->time().timeScale, 1.0f);
}

struct SteerCase {
    const char* name;
    float from, dx;
    bool tapped;
    float expectedX;
    bool straightens;  // the model's rotation is reset
};

class SteeringTest : public PlayerHealthManagerTest, public ::testing::WithParamInterface<SteerCase> {};

// Moves of exactly 0.2 px are a still finger; 210 px of slide is one world unit.
TEST_P(SteeringTest, SideStepFollowsTheFingerOnlyWhenTapped) {
    const SteerCase& c = GetParam();
    // With zero speed the runner may count as running without moving forward, so the steering is
    // seen on its own.
    loadRunner(R"(, "PlayerRunningSpeed": 0)");
    Constants::StopRunning = false;
    setTapped(c.tapped);
    tw.frames(1);
    // Turned only after a frame has passed, because a running frame without a touch straightens
    // the model and would wipe out the 40 degrees before the finger comes down.
    obj("Model").setEulerAngles({0, 40, 0});
    slide(c.from, c.dx);
    EXPECT_NEAR(runnerObj().position().x, c.expectedX, 1e-5f);
    EXPECT_EQ(glm::length(obj("Model").eulerAngles()) < 1e-3f, c.straightens);
}

// A move of 21 px at 210 px per unit gives 0.1. A move of exactly 0.2 px gives no step but does
// reset the model, and an untapped finger does neither.
INSTANTIATE_TEST_SUITE_P(Cases, SteeringTest,
                         ::testing::Values(SteerCase{"Right21px", 0, 21, true, 0.1f, false},
                                           SteerCase{"Left21px", 21, -21, true, -0.1f, false},
                                           SteerCase{"RightExactlyThreshold", 0, 0.2f, true, 0, true},
                                           SteerCase{"LeftExactlyThreshold", 0.2f, -0.2f, true, 0, true},
                                           SteerCase{"NotTapped", 0, 21, false, 0, false}),
                         CaseName());

TEST_F(PlayerHealthManagerTest, BeganStationaryAndEndedTouchesNeitherMoveNorStraighten) {
    loadRunner(R"(, "PlayerRunningSpeed": 0)");
    Constants::StopRunning = false;
    setTapped(true);
    tw.frames(1);
    obj("Model").setEulerAngles({0, 40, 0});
    Input& input = tw.world->input();

    input.pointerDown(0, 100, 1500);
    input.pointerMove(0, 150, 1500);  // moved in its first frame: still Began
    tw.frames(1);
    // The phase checks are assertions because the test means something only if these three phases
    // really occur. The finger covers 50 px in the Began frame and 40 px up to its release, which
    // would be plainly visible as a side step if either counted.
    ASSERT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    tw.frames(1);
    ASSERT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
    input.pointerUp(0, 190, 1500);
    tw.frames(1);
    ASSERT_EQ(input.getTouch(0).phase, TouchPhase::Ended);

    EXPECT_EQ(runnerObj().position().x, 0.0f);
    EXPECT_NEAR(obj("Model").eulerAngles().y, 40.0f, 1e-3f);
    tw.frames(1);  // no touch left: the model straightens while running
    EXPECT_LT(glm::length(obj("Model").eulerAngles()), 1e-3f);
}

TEST_F(PlayerHealthManagerTest, OnlyTheFirstTouchSteers) {
    loadRunner(R"(, "PlayerRunningSpeed": 0)");
    setTapped(true);
    Input& input = tw.world->input();
    input.pointerDown(0, 100, 1500);
    input.pointerDown(1, 300, 1500);
    tw.frames(1);
    // The second finger moves 210 px, a full world unit if it steered, while the first one rests.
    input.pointerMove(1, 510, 1500);
    tw.frames(1);
    EXPECT_EQ(runnerObj().position().x, 0.0f);
}

TEST_F(PlayerHealthManagerTest, SteersButDoesNotAdvanceWhileStopped) {
    loadRunner();
    // A freshly loaded runner is stopped. Side steps do not depend on that flag, so 42 px still
    // gives 0.2, while z and the animation stay as they were.
    ASSERT_TRUE(Constants::StopRunning);
    setTapped(true);
    slide(0, 42);
    EXPECT_NEAR(runnerObj().position().x, 0.2f, 1e-5f);
    EXPECT_EQ(runnerObj().position().z, 0.0f);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(PlayerHealthManagerTest, CanSlideOffIgnoresTheFinger) {
    loadRunner(R"(, "CanSlide": false)");
    setTapped(true);
    slide(0, 42);
    EXPECT_EQ(runnerObj().position().x, 0.0f);
}

// The sign of faceX places the wall to the right or left. The rows at 3 and 3.01 pin down the
// limit: a wall at exactly 3 units blocks, one just beyond it does not.
struct BoundaryCase {
    const char* name;
    const char* tag;
    float faceX;
    float dx;
    bool blocked;
};

class BoundaryTest : public PlayerHealthManagerTest, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(BoundaryTest, ABoundaryAtOrWithinBoundaryDistanceBlocksThatSide) {
    const BoundaryCase& c = GetParam();
    loadRunner("", std::string(",") + wallObject("Wall", c.tag, c.faceX));
    setTapped(true);
    // A move to the left starts at -dx so that it ends at pixel 0 and never goes negative: for -21
    // the finger goes from 21 to 0.
    slide(c.dx > 0 ? 0 : -c.dx, c.dx);
    const bool right = c.faceX > 0;
    EXPECT_EQ(right ? runner().CanSlideRight : runner().CanSlideLeft, !c.blocked);
    EXPECT_TRUE(right ? runner().CanSlideLeft : runner().CanSlideRight) << "the other side stays free";
    EXPECT_NEAR(runnerObj().position().x, c.blocked ? 0.0f : c.dx / 210.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundaryTest,
                         ::testing::Values(BoundaryCase{"RightAt3", "Right Boundary", 3.0f, 21, true},
                                           BoundaryCase{"RightAt3_01", "Right Boundary", 3.01f, 21, false},
                                           BoundaryCase{"LeftAt3", "Left Boundary", -3.0f, -21, true},
                                           BoundaryCase{"LeftAt3_01", "Left Boundary", -3.01f, -21, false},
                                           BoundaryCase{"WrongTagOnTheRight", "Left Boundary", 1.0f, 21, false}),
                         CaseName());

TEST_F(PlayerHealthManagerTest, AProbeThatHitsNothingKeepsTheLastPermission) {
    loadRunner("", std::string(",") + wallObject("Wall", "Right Boundary", 2.0f));
    tw.frames(1);
    ASSERT_FALSE(runner().CanSlideRight);
    // The permission is rewritten when the probe hits something, not when it finds empty space. A
    // side once closed therefore stays closed here, although the wall is far away.
    obj("Wall").setPosition({8, 0.5f, 0});  // beyond the 5-unit probe
    tw.frames(2);
    EXPECT_FALSE(runner().CanSlideRight);
    setTapped(true);
    slide(0, 21);
    EXPECT_EQ(runnerObj().position().x, 0.0f);

    obj("Wall").tag = "Untagged";
    obj("Wall").setPosition({4.5f, 0.5f, 0});  // something else in reach frees the side
    tw.frames(1);
    EXPECT_TRUE(runner().CanSlideRight);
}

TEST_F(PlayerHealthManagerTest, RunsForwardOnlyWhileRunningIsAllowed) {
    loadRunner();
    tw.frames(30);
    EXPECT_EQ(runnerObj().position().z, 0.0f);
    EXPECT_EQ(state(), "Idle");

    Constants::StopRunning = false;
    // Sixty frames give 6 units, or 0.1 a frame, at the default speed.
    tw.frames(60);
    EXPECT_NEAR(runnerObj().position().z, 6.0f, 1e-3f);
    EXPECT_EQ(state(), "Run");
    EXPECT_TRUE(runner().IsRunning);

    Constants::StopRunning = true;
    const float z = runnerObj().position().z;
    tw.frames(30);
    EXPECT_EQ(runnerObj().position().z, z);
}

TEST_F(PlayerHealthManagerTest, TheRunAnimationStartsOnceAndNotInTheAirOrStumbling) {
    loadRunner();
    tw.frames(3);  // the runner's contact with the ground has begun
    Constants::StopRunning = false;
    // The two flags are tried one after the other, with running already allowed. Each must hold
    // back the animation by itself, and IsRunning must stay false so that Run can still start once
    // both are clear.
    Constants::IsJumping = true;
    tw.frames(5);
    EXPECT_EQ(state(), "Idle");
    EXPECT_FALSE(runner().IsRunning);
    Constants::IsJumping = false;
    Constants::IsStumbling = true;
    tw.frames(5);
    EXPECT_EQ(state(), "Idle");
    Constants::IsStumbling = false;
    tw.frames(1);
    EXPECT_EQ(state(), "Run");
    comp<Animator>("Runner").play("Jump");
    tw.frames(5);
    EXPECT_EQ(state(), "Jump") << "Run is not replayed once the run has started";
}

TEST_F(PlayerHealthManagerTest, LandingOnGroundAfterABouncePlaysRunAndEndsTheJump) {
    load(runnerObject("", true, 2.0f) + "," + groundObject());
    // Set after loading, because the runner's start clears the flag. The runner is not released to
    // run here, so the Run state comes from the landing.
    Constants::IsJumping = true;
    comp<Animator>("Runner").play("Jump");
    tw.frames(120);
    EXPECT_FALSE(Constants::IsJumping);
    EXPECT_EQ(comp<Animator>("Runner").currentState(), "Run");
}

TEST_F(PlayerHealthManagerTest, TouchingGroundWithoutAJumpOrOtherObjectsWhileJumpingChangesNothing) {
    load(runnerObject("", true, 2.0f) + "," + groundObject());
    tw.frames(120);  // lands without a jump
    EXPECT_EQ(comp<Animator>("Runner").currentState(), "Idle");

    // The second drop changes the tag and sets the jump flag, so the contact is the same but no
    // longer counts as ground. The jump must then go on even though the runner has come to rest on
    // something.
    obj("Ground").tag = "Untagged";
    obj("Runner").setPosition({0, 2, 0});
    Constants::IsJumping = true;
    tw.frames(120);
    EXPECT_TRUE(Constants::IsJumping);
    EXPECT_EQ(comp<Animator>("Runner").currentState(), "Idle");
}

TEST_F(PlayerHealthManagerTest, ABlockerSnapsStopsHidesTheSlideAreaAndPushesDown) {
    // The blocker stands off the runner's straight path in x and y, so the snap to its position
    // shows on those axes too and can't be confused with simply arriving there.
    loadRunner("", R"(, {"id": "blocker", "name": "Blocker", "tag": "Blocker", "position": [0.25, 0.75, 3],
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 0.5]}]})");
    setTapped(true);
    Constants::StopRunning = false;
    int frames = 0;
    // Stepping one frame at a time ends the loop in the frame of the hit, before later frames can
    // alter the position or the downward speed. At 0.1 a frame, 3 units take about 30 frames, so
    // 120 is a generous limit that also prevents an endless loop.
    while (!Constants::StopRunning && frames < 120) {
        tw.frames(1);
        ++frames;
    }
    ASSERT_TRUE(Constants::StopRunning) << "the runner never reached the blocker";
    EXPECT_EQ(runnerObj().position(), Vec3(0.25f, 0.75f, 3)) << "snapped in the same step";
    EXPECT_EQ(runner().PlayerRunningSpeed, 0.0f);
    EXPECT_FALSE(obj("SlideArea").activeSelf());
    // The slide area's object is inactive by now but its instance can still be reached. The tapped
    // flag has to be cleared as well, or the held finger would still count as steering.
    EXPECT_FALSE(SlideArea::Instance->Tapped);
    EXPECT_NEAR(comp<Rigidbody>("Runner").velocity.y, -50.0f, 1e-3f);
}

TEST_F(PlayerHealthManagerTest, AnimationEventsEndTheStumbleAndAskForFootSteps) {
    loadRunner();
    Constants::IsStumbling = true;
    // Called directly here, in place of the animation that would raise the event. Until this call
    // the stumble flag blocks the start of the run animation.
    runner().DisbleStumbling();
    EXPECT_FALSE(Constants::IsStumbling);
    runner().PlayWalkSound();
    EXPECT_EQ(logCount("Foot Step Sound Not Assigned in T Scene!!!!!"), 1);
}

TEST_F(PlayerHealthManagerTest, TheSlideAreaIsTappedWhileAPressOnItIsHeld) {
    // The area is anchored to all four edges of the canvas with no extra size, so it covers the
    // canvas and a press at (500, 900) lands on it. The scene now holds two slide areas, which is
    // why the instance is checked first.
    loadRunner("", R"(, {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "area", "name": "TouchArea", "components": [
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            {"type": "Image"}, {"type": "SlideArea"}]}]})");
    SlideArea* area = SlideArea::Instance.get();
    ASSERT_EQ(area, obj("TouchArea").getComponent<SlideArea>()) << "the last slide area created is the one";
    tw.world->input().pointerDown(0, 500, 900);
    tw.frames(1);
    EXPECT_TRUE(area->Tapped);
    tw.world->input().pointerUp(0, 500, 900);
    tw.frames(1);
    EXPECT_FALSE(area->Tapped);
}

} // namespace
} // namespace wr::test
