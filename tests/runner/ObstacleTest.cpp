// What the objects on a track segment do to the runner: jump pads, hurdles, coin and gem pickups,
// wired triggers, and the projectile prop.
#include <climits>

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "runner/Bouncer.h"
#include "runner/Bullet.h"
#include "runner/Pickups.h"
#include "tests/support/RunnerFixture.h"

namespace wr::test {
namespace {

// A body tagged `tag` away from everything, with the runner's animator; no gravity.
std::string bodyObject(const std::string& tag) {
    // Gravity is off, so the velocity stays at zero until an obstacle changes it and the tests can
    // compare it with plain numbers such as 12 or 0. The tag is a parameter because the same body
    // plays both the runner and something the obstacles must ignore.
    return R"({"id": "body", "name": "Body", "tag": ")" + tag + R"(", "position": [0, 0.5, -10], "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"},
        {"type": "Animator", "controller": "Animations/Runner"}]})";
}

// The rotation is pasted in as JSON text and the direction as its number. An unturned trigger
// spans z 3.5 to 6.5, so a body parked at z = -10 is clear of it, while one pushed at 12 units a
// second moves only 0.24 a step and is still inside on the second frame.
std::string padObject(int dir, const std::string& rotation = "[0, 0, 0]") {
    return R"({"id": "pad", "name": "Pad", "position": [0, 0.5, 5], "rotation": )" + rotation + R"(, "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]},
        {"type": "Bouncer", "ForceDirection": )" + std::to_string(dir) + R"(, "ForceAmount": 600}]})";
}

// Frames of one physics step each, so a contact is seen in the frame that makes it.
constexpr float kStep = 0.02f;

class ObstacleTest : public RunnerTestBase {
protected:
    Object& body() { return obj("Body"); }
    Rigidbody& rb() { return comp<Rigidbody>("Body"); }
    // Teleports the body and then runs one step, because the contact is found by the physics step
    // and not by the move itself. The default place is where the pad, hurdle, pickup and caller
    // objects stand.
    void enter(const Vec3& at = {0, 0.5f, 5}) {
        body().setPosition(at);
        tw.frames(1, kStep);
    }
    // The step after the move lets physics see the body outside. Without it, a following enter()
    // would look like one unbroken stay and no new entry would be reported. The velocity is not
    // cleared here.
    void leave() {
        body().setPosition({0, 0.5f, -10});
        tw.frames(1, kStep);
    }
};

// No sound is assigned in these scenes, so a request for the jump sound shows up as this log line.
// Counting the line therefore counts the launches.
const std::string kJumpSound = "Jump Sound Not Assigned in T Scene!!!!!";

TEST_F(ObstacleTest, ABouncerLaunchesOncePerPassage) {
    load(bodyObject("Player") + "," + padObject(0));
    enter();
    EXPECT_NEAR(rb().velocity.y, 12.0f, 1e-4f) << "600 x one frame of 0.02 s, as an impulse";
    EXPECT_TRUE(Constants::IsJumping);
    EXPECT_EQ(comp<Animator>("Body").currentState(), "Jump");
    EXPECT_EQ(logCount(kJumpSound), 1);

    // Clearing the velocity makes a repeated push visible as a nonzero value during the next five
    // frames. It also keeps the second passage readable: its launch gives 12, where a leftover 12
    // would add up to 24.
    rb().velocity = {0, 0, 0};
    tw.frames(5, kStep);
    EXPECT_EQ(rb().velocity.y, 0.0f) << "staying inside launches no more";
    EXPECT_EQ(logCount(kJumpSound), 1);

    leave();
    enter();
    EXPECT_NEAR(rb().velocity.y, 12.0f, 1e-4f) << "a new passage launches again";
    EXPECT_EQ(logCount(kJumpSound), 2);
}

// The same pad and the same entry as for the player, with only the tag changed, so a difference in
// velocity, jump flag or animation can come only from the tag check.
TEST_F(ObstacleTest, ABouncerIgnoresAnythingButThePlayer) {
    load(bodyObject("Untagged") + "," + padObject(0));
    enter();
    EXPECT_EQ(rb().velocity, Vec3(0, 0, 0));
    EXPECT_FALSE(Constants::IsJumping);
    EXPECT_EQ(comp<Animator>("Body").currentState(), "Idle");
}

// One pad direction, with the whole velocity it should give, so a push that leaks into another
// axis fails as well.
struct PushCase {
    const char* name;
    int dir;
    const char* rotation;
    Vec3 velocity;  // two frames after entering
};

class BouncerDirectionTest : public ObstacleTest, public ::testing::WithParamInterface<PushCase> {};

// Down is a force over one 0.02 s physics step: 600 x 0.02 x 0.02 = 0.24, fifty times weaker than Up.
TEST_P(BouncerDirectionTest, PushesAlongThePadsOwnAxes) {
    const PushCase& c = GetParam();
    // Scene files take only the declared directions; any other value can still be set in code.
    const bool declared = c.dir >= 0 && c.dir <= 5;
    // An undeclared direction is loaded as 0 and replaced before the body enters. The row with 9
    // thus loads an Up pad, gets 9 written into its field, and must push backward exactly as 5
    // does.
    load(bodyObject("Player") + "," + padObject(declared ? c.dir : 0, c.rotation));
    if (!declared) comp<Bouncer>("Pad").ForceDirection = static_cast<Dir>(c.dir);
    enter();
    // The impulses already show after the first frame, but the Down push is a continuous force,
    // which needs a physics step after the contact to change the velocity.
    tw.frames(1, kStep);
    EXPECT_NEAR(glm::length(rb().velocity - c.velocity), 0.0f, 1e-4f)
        << rb().velocity.x << ", " << rb().velocity.y << ", " << rb().velocity.z;
}

// The last row turns the pad by 90 degrees about y, which swings its right axis from +x to -z.
// Right must then give (0, 0, -12), which proves that the push follows the pad's rotation and not
// the world axes.
INSTANTIATE_TEST_SUITE_P(Cases, BouncerDirectionTest,
                         ::testing::Values(PushCase{"Up", 0, "[0, 0, 0]", {0, 12, 0}},
                                           PushCase{"Down", 1, "[0, 0, 0]", {0, -0.24f, 0}},
                                           PushCase{"Left", 2, "[0, 0, 0]", {-12, 0, 0}},
                                           PushCase{"Right", 3, "[0, 0, 0]", {12, 0, 0}},
                                           PushCase{"Forward", 4, "[0, 0, 0]", {0, 0, 12}},
                                           PushCase{"Backward", 5, "[0, 0, 0]", {0, 0, -12}},
                                           PushCase{"UnknownIsBackward", 9, "[0, 0, 0]", {0, 0, -12}},
                                           PushCase{"RightOfATurnedPad", 3, "[0, 90, 0]", {0, 0, -12}}),
                         CaseName());

// A hurdle with the scene's game manager and particle pool, so a hit reaches both.
std::string hurdleScene(bool canBlast) {
    // The "#hurdle" reference points back at the hurdle's own object, so the animator that a lost
    // level switches off is the one beside the trigger. The flag is written as a word because JSON
    // needs a bare true or false.
    return bodyObject("Player") + R"(,
      {"id": "gm", "name": "GameManager", "components": [{"type": "GameManager"}]},
      {"id": "fx", "name": "Particles", "components": [{"type": "ParticlesHandler", "BlastParticles": "@Effects/Blast"}]},
      {"id": "hurdle", "name": "Hurdle", "position": [0, 0.5, 5], "components": [
        {"type": "BoxCollider", "isTrigger": true},
        {"type": "Animator", "controller": "Animations/Runner"},
        {"type": "Hurdle", "CanBlast": )" + std::string(canBlast ? "true" : "false") + R"(, "HurdleAnimator": "#hurdle"}]})";
}

// The letter count before a hit decides between the two outcomes: with 2 letters one is paid and
// the run goes on, with 0 nothing can be paid and the level is lost. The blast flag separately
// decides whether the hurdle disappears.
struct HurdleCase {
    const char* name;
    bool canBlast;
    int letters;
    int lettersAfter;
    bool hurdleVisible;
    // False only in the losing row. A blasted hurdle is hidden through its object, and its
    // animator stays enabled.
    bool animatorRuns;
    bool lost;
};

class HurdleTest : public ObstacleTest, public ::testing::WithParamInterface<HurdleCase> {};

TEST_P(HurdleTest, AHitCostsALetterOrTheLevelAndHitsOnlyOnce) {
    const HurdleCase& c = GetParam();
    // Written before the scene is loaded, so that the "@Effects/Blast" reference in the particle
    // handler has a file to resolve to.
    tw.writeAsset("Resources/Effects/Blast.json",
                  R"({"format": 1, "objects": [{"id": "b", "name": "Blast", "components": [{"type": "ParticleSystem"}]}]})");
    load(hurdleScene(c.canBlast));
    tw.seconds(0.4);  // the particle pool is ready
    // The letter count and the running flag are static and not part of the scene, so each row sets
    // its own starting values before the hit.
    LetterPick::LetterCount = c.letters;
    Constants::StopRunning = false;

    enter();

    EXPECT_EQ(LetterPick::LetterCount, c.lettersAfter);
    EXPECT_TRUE(Constants::IsStumbling);
    EXPECT_EQ(logCount("Hit Sound Not Assigned in T Scene!!!!!"), 1);
    EXPECT_EQ(obj("Hurdle").activeSelf(), c.hurdleVisible);
    // The collider goes off in every row, whether or not the hurdle stays visible. This is what
    // keeps the second passage below from costing another letter.
    EXPECT_FALSE(comp<Collider>("Hurdle").enabled());
    EXPECT_EQ(comp<Animator>("Hurdle").enabled(), c.animatorRuns);
    EXPECT_EQ(Constants::StopRunning, c.lost);
    EXPECT_EQ(logCount("Stop RunningTrue"), c.lost ? 1 : 0) << "the game-over path";
    // Once the pool is prepared, this field refers to the pooled copy and not to the template. The
    // copy exists in all rows, so only its active flag tells whether a blast was played.
    Object* blast = ParticlesHandler::Instance->BlastParticles.get();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->activeSelf(), c.canBlast);
    if (c.canBlast) {
        EXPECT_EQ(blast->position(), Vec3(0, 0.5f, 5)) << "the blast is where the runner hit";
    }

    leave();
    enter();
    EXPECT_EQ(LetterPick::LetterCount, c.lettersAfter) << "a hit hurdle does not hit again";
    EXPECT_EQ(logCount("Hit Sound Not Assigned in T Scene!!!!!"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HurdleTest,
                         ::testing::Values(HurdleCase{"StaysVisible", false, 2, 1, true, true, false},
                                           HurdleCase{"Blasts", true, 2, 1, false, true, false},
                                           HurdleCase{"NoLetterLosesTheLevel", false, 0, 0, true, false, true}),
                         CaseName());

struct PickupCase {
    const char* name;
    int type;
    const char* key;
    const char* otherKey;
    // The saved total is held between 0 and INT_MAX. INT_MAX - 2 plus 5 must stop at INT_MAX
    // instead of wrapping to a negative number, and 3 plus -5 must stop at 0.
    int before, amount, after;
};

class PickupTest : public ObstacleTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupTest, APickupAddsToItsSavedTotalAtOnce) {
    const PickupCase& c = GetParam();
    tw.prefs->setInt(c.key, c.before);
    load(bodyObject("Player") + R"(, {"id": "pickup", "name": "Pickup", "position": [0, 0.5, 5], "components": [
        {"type": "BoxCollider", "isTrigger": true},
        {"type": "Pickups", "Pickup": )" + std::to_string(c.type) + R"(, "PickAmount": )" + std::to_string(c.amount) +
         R"(, "ObjectToDisable": "#pickup"}]})");
    enter();
    // The fallback of -1 can't be mistaken for a result, since no row expects a negative total; a
    // missing key would fail here.
    EXPECT_EQ(tw.prefs->getInt(c.key, -1), c.after);
    // This returns the new total and not the size of the pickup: the first row picks up 5 and
    // reads 125.
    EXPECT_EQ(comp<Pickups>("Pickup").amount(), c.after);
    EXPECT_FALSE(tw.prefs->hasKey(c.otherKey));
    EXPECT_FALSE(obj("Pickup").activeSelf());
    EXPECT_EQ(logCount("PickupSound Sound Not Assigned in T Scene!!!!!"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickupTest,
                         ::testing::Values(PickupCase{"Coin", 1, "Coins", "Diamonds", 120, 5, 125},
                                           PickupCase{"Gem", 0, "Diamonds", "Coins", 7, 3, 10},
                                           PickupCase{"CoinsStopAtTheTop", 1, "Coins", "Diamonds", INT_MAX - 2, 5, INT_MAX},
                                           PickupCase{"GemsStopAtTheTop", 0, "Diamonds", "Coins", INT_MAX, 1, INT_MAX},
                                           PickupCase{"ANegativeAmountStopsAtZero", 1, "Coins", "Diamonds", 3, -5, 0}),
                         CaseName());

// Hiding the child leaves the pickup's own object and trigger active, so two passages at 5 each
// make 10. A pickup that should pay once must disable the object that carries the trigger.
TEST_F(ObstacleTest, APickupThatOnlyHidesItsModelPaysOnEveryEntry) {
    load(bodyObject("Player") + R"(, {"id": "pickup", "name": "Pickup", "position": [0, 0.5, 5], "components": [
        {"type": "BoxCollider", "isTrigger": true},
        {"type": "Pickups", "Pickup": 1, "PickAmount": 5, "ObjectToDisable": "#model"}],
        "children": [{"id": "model", "name": "Model"}]},
      {"id": "other", "name": "OtherBody", "position": [0, 0.5, 20], "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]})");
    enter();
    leave();
    enter();
    EXPECT_EQ(tw.prefs->getInt("Coins", 0), 10);
    EXPECT_FALSE(obj("Model").activeSelf());
    // The player is still inside from the last entry. The unchanged total therefore shows two
    // things: an untagged body earns nothing, and staying inside does not pay again.
    obj("OtherBody").setPosition({0, 0.5f, 5});  // untagged
    tw.frames(1, kStep);
    EXPECT_EQ(tw.prefs->getInt("Coins", 0), 10);
}

struct TriggerCallerCase {
    const char* name;
    const char* tag;
    // True means that the enemy is gone: the wired call has run and its object is inactive. The
    // check below negates the flag for this reason.
    bool enemyLeft;
};

class TriggerCallerTest : public ObstacleTest, public ::testing::WithParamInterface<TriggerCallerCase> {};

TEST_P(TriggerCallerTest, ThePlayerEnteringRunsTheWiredCalls) {
    const TriggerCallerCase& c = GetParam();
    // The wiring names an object id, a component on it and a method. DestroyEnemy switches the
    // object off but does not remove it, so the test can still find the enemy afterwards.
    load(bodyObject(c.tag) + R"(, {"id": "caller", "name": "Caller", "position": [0, 0.5, 5], "components": [
        {"type": "BoxCollider", "isTrigger": true},
        {"type": "OnTriggerCaller", "Action": [{"target": "#enemy:EnemyAI", "method": "DestroyEnemy"}]}]},
      {"id": "enemy", "name": "Enemy", "components": [{"type": "EnemyAI"}]})");
    enter();
    EXPECT_EQ(obj("Enemy").activeSelf(), !c.enemyLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerCallerTest,
                         ::testing::Values(TriggerCallerCase{"Player", "Player", true},
                                           TriggerCallerCase{"Other", "Untagged", false}),
                         CaseName());

struct BulletCase {
    const char* name;
    // These numbers are not the pad's: here 1 is left, 3 is up and 6 is forward, while the pad
    // uses 2, 0 and 4 for the same directions. Only 5, backward, is shared.
    int direction;
    const char* rotation;
    float fps;
    Vec3 travelled;  // in one second
};

class BulletTest : public ObstacleTest, public ::testing::WithParamInterface<BulletCase> {};

// 0.1 per frame: 6 units a second at 60 frames per second, 3 at 30.
TEST_P(BulletTest, MovesAFixedStepEveryFrame) {
    const BulletCase& c = GetParam();
    load(R"({"id": "bullet", "name": "Bullet", "rotation": )" + std::string(c.rotation) +
         R"(, "components": [{"type": "Bullet", "Direction": )" + std::to_string(c.direction) + R"(, "Speed": 0.1}]})");
    const Vec3 start = obj("Bullet").position();
    // The frame count and the frame length both come from the rate, so each row covers one second.
    // The distance depends on the count alone: 60 frames of 0.1 give 6, 30 give 3.
    tw.frames(static_cast<int>(c.fps), 1.0f / c.fps);
    EXPECT_NEAR(glm::length(obj("Bullet").position() - start - c.travelled), 0.0f, 1e-4f);
}

// The turned row shows that the bullet moves along its own axes: after 90 degrees about y, forward
// points to +x, so the expected travel is (6, 0, 0).
INSTANTIATE_TEST_SUITE_P(Cases, BulletTest,
                         ::testing::Values(BulletCase{"ForwardAt60", 6, "[0, 0, 0]", 60, {0, 0, 6}},
                                           BulletCase{"ForwardAt30", 6, "[0, 0, 0]", 30, {0, 0, 3}},
                                           BulletCase{"Backward", 5, "[0, 0, 0]", 60, {0, 0, -6}},
                                           BulletCase{"Left", 1, "[0, 0, 0]", 60, {-6, 0, 0}},
                                           BulletCase{"Right", 2, "[0, 0, 0]", 60, {6, 0, 0}},
                                           BulletCase{"Up", 3, "[0, 0, 0]", 60, {0, 6, 0}},
                                           BulletCase{"Down", 4, "[0, 0, 0]", 60, {0, -6, 0}},
                                           BulletCase{"None", 0, "[0, 0, 0]", 60, {0, 0, 0}},
                                           BulletCase{"ForwardWhenTurned", 6, "[0, 90, 0]", 60, {6, 0, 0}}),
                         CaseName());

} // namespace
} // namespace wr::test
