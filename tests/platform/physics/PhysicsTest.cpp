/*
 * Builds small worlds of boxes, spheres and bodies, lets physics run over them, and checks where
 * things end up and which contact calls each object hears. The fixture's box and sphere builders
 * hang a ContactLog on what they make, so the number and order of calls can be compared as a list
 * of words. Time passes in two ways: through frames of the whole world, which the moving
 * components need, or through steps(), which drives the physics step directly. Where a test reuses
 * a spot, it destroys its objects and runs a frame before building the next ones.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace wr {
namespace {

using Events = std::vector<std::string>;

// Writes down every contact call its object receives, as "begin:Other", "enter:Other", "exit:Other".
struct ContactLog : Component {
    // Calls are only appended, so a repeated or missing call shows as a longer or shorter list,
    // and the order is kept.
    Events events;
    // Written by collisions only; trigger calls leave it alone. It points from the other object
    // towards this one, so a body on the ground gets +1 in y and the ground gets -1.
    Vec3 lastNormal{0};
    void onCollisionBegin(const Collision& c) override {
        events.push_back("begin:" + c.object->name);
        lastNormal = c.normal;
    }
    void onTriggerEnter(Collider& other) override { events.push_back("enter:" + other.object().name); }
    void onTriggerExit(Collider& other) override { events.push_back("exit:" + other.object().name); }
    static void reflect(TypeBuilder<ContactLog>&) {}
};

// Moves its object at a fixed speed each physics step, body or not.
struct Mover : Component {
    Vec3 speed{0};
    // Scaling by the fixed step makes the distance depend on elapsed time alone: at speed 2, 2.5
    // seconds move it 5, however many frames that took.
    void onFixedUpdate() override { object().translate(speed * world().time().fixedDeltaTime); }
    static void reflect(TypeBuilder<Mover>&) {}
};

// Deactivates one object and switches off one collider when its object enters a trigger.
struct SwitchOffOnEnter : Component {
    Ref<Object> deactivate;
    Ref<Collider> switchOff;
    // Either reference may be left unset, and that part is then skipped.
    void onTriggerEnter(Collider&) override {
        if (deactivate) deactivate->setActive(false);
        if (switchOff) switchOff->setEnabled(false);
    }
    static void reflect(TypeBuilder<SwitchOffOnEnter>&) {}
};

// Names parameterised cases after their `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
        return param.param.name;
    }
};

// Switches the scene at once from inside a trigger call.
struct SceneSwitchOnEnter : Component {
    // The load replaces the running scene during the call, so this component and its object go
    // away while physics is still handing out calls. Nothing may touch them after this line.
    void onTriggerEnter(Collider&) override { world().loadSceneNow("Empty"); }
    static void reflect(TypeBuilder<SceneSwitchOnEnter>&) {}
};

class PhysicsTest : public ::testing::Test {
protected:
    // Only ContactLog is registered here because a scene file in this suite names it; the other
    // helper components are added from code.
    test::TestWorld tw{[](ComponentRegistry& r) { r.add<ContactLog>(); }};
    World& world = *tw.world;

    // pos is the centre and size the full extent, so a box at y -0.5 with height 1 has its top at
    // 0. The ContactLog is added last; a component that must hear a call before it needs an object
    // built by hand.
    Object* box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
        Object* o = world.createObject(name);
        o->setPosition(pos);
        auto* c = o->addComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        o->addComponent<ContactLog>();
        return o;
    }
    // Same contract as box(), with a radius in place of the size. The object belongs to the world,
    // and the pointer is good until it is destroyed or the scene changes.
    Object* sphere(const std::string& name, Vec3 pos, float radius, bool trigger = false) {
        Object* o = world.createObject(name);
        o->setPosition(pos);
        auto* c = o->addComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        o->addComponent<ContactLog>();
        return o;
    }
    static Rigidbody* addBody(Object* o, bool gravity = true) {
        auto* b = o->addComponent<Rigidbody>();
        b->useGravity = gravity;
        return b;
    }
    // Needs an object with a ContactLog; there is no null check. It returns a reference to the
    // live list, so a test that wants the state at one moment has to copy it.
    static const Events& log(Object* o) { return o->getComponent<ContactLog>()->events; }
    // Advances physics by exactly n fixed steps, which suits tests that count steps; frames would
    // tie the count to the frame rate.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.physics().step(world.time().fixedDeltaTime);
    }
};

// ---------------------------------------------------------------- landing and resting

struct LandingCase {
    const char* name;
    bool sphereBody;
    float half;       // half the body's height
    float dropHeight;  // from the ground to the body's underside
    float speed;      // downwards, at the start
    float groundThickness;
    Vec3 place;       // where on the ground it comes down; y is the ground's top
};

class Landing : public PhysicsTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, BodyLandsOnceAndStaysOnTheGround) {
    const LandingCase& c = GetParam();
    const float groundTop = c.place.y;
    // The centre lies half a thickness below the surface, so the top is at place.y whatever the
    // thickness: 0.37 - 0.5 = -0.13 for the cases far down the track.
    Object* ground = box("Ground", c.place - Vec3(0, c.groundThickness / 2, 0), {40, c.groundThickness, 40});
    // dropHeight counts from the underside, so half the body's height is added to get its centre:
    // 2.5 + 0.5 = 3 above the ground.
    const Vec3 start = c.place + Vec3(0, c.dropHeight + c.half, 0);
    Object* body = c.sphereBody ? sphere("Body", start, c.half) : box("Body", start, Vec3(2 * c.half));
    Rigidbody* rb = addBody(body);
    // At 40 a second and 50 steps a second the fast bodies cover 0.8 in one step, sixteen times
    // the thickness of their 0.05 ground, so a test for overlap at the end of the step could miss
    // it or push them out below.
    rb->velocity = {0, -c.speed, 0};

    const float rest = groundTop + c.half;
    // A fall from height h takes sqrt(2h / g) seconds; one second is added for settling. For 2.5
    // that is 0.71 + 1 seconds, or 102 frames. A starting speed only shortens the fall.
    const int fallFrames = static_cast<int>(60 * (std::sqrt(2 * c.dropHeight / 9.81) + 1.0));
    float lowest = body->position().y;
    // The lowest point is tracked during the fall as well, because a body that sank in and was
    // lifted out again would look right at the end.
    for (int i = 0; i < fallFrames; ++i) {  // it never sinks into the ground on the way
        tw.frames(1);
        lowest = std::min(lowest, body->position().y);
    }
    EXPECT_NEAR(body->position().y, rest, 1e-3f);
    // Starts only now, after the fall, since the drop itself would otherwise be the highest point.
    // The lowest point keeps its value from the fall.
    float highest = body->position().y;
    for (int i = 0; i < 240; ++i) {  // several seconds at rest
        tw.frames(1);
        lowest = std::min(lowest, body->position().y);
        highest = std::max(highest, body->position().y);
    }
    EXPECT_GT(lowest, rest - 1e-3f);
    EXPECT_LT(highest, rest + 1e-3f);
    // Gravity keeps adding speed at each step, so the contact has to take it away again even
    // though the position looks still.
    EXPECT_GT(rb->velocity.y, -0.5f);  // no speed piles up against the ground
    // One entry after hundreds of frames: a contact that broke and formed again through rounding
    // would add a second "begin".
    EXPECT_EQ(log(body), Events{"begin:Ground"});
    EXPECT_EQ(log(ground), Events{"begin:Body"});
    EXPECT_NEAR(body->getComponent<ContactLog>()->lastNormal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(ground->getComponent<ContactLog>()->lastNormal.y, -1.0f, 1e-4f);
}

// Far down the track at an uneven height the push-out leaves rounding gaps that must not end the
// contact; the fast cases reach past the middle of the thin ground within one step.
INSTANTIATE_TEST_SUITE_P(
    Physics, Landing,
    ::testing::Values(LandingCase{"BoxOnThickGround", false, 0.5f, 2.5f, 0, 1, {0, 0, 0}},
                      LandingCase{"SphereOnThickGround", true, 0.5f, 2.5f, 0, 1, {0, 0, 0}},
                      LandingCase{"BoxFarDownTheTrack", false, 0.5f, 2.5f, 0, 1, {3.3f, 0.37f, 917.9f}},
                      LandingCase{"SphereFarDownTheTrack", true, 0.5f, 2.5f, 0, 1, {3.3f, 0.37f, 917.9f}},
                      LandingCase{"FastBoxOnThinGround", false, 0.2f, 0.5f, 40, 0.05f, {0, 0, 0}},
                      LandingCase{"FastSphereOnThinGround", true, 0.2f, 0.5f, 40, 0.05f, {0, 0, 0}}),
    CaseName());

// The segments meet at z = 0 and the body reaches from -0.5 to 0.5, so it stands on both at once.
// Being pushed out of one must not throw it against the inner side face of the other.
TEST_F(PhysicsTest, BodyRestingAcrossTwoSegmentsTouchesBothAndKeepsItsHeight) {
    Object* a = box("SegmentA", {0, -0.5f, -2}, {4, 1, 4});
    Object* b = box("SegmentB", {0, -0.5f, 2}, {4, 1, 4});
    Object* body = box("Body", {0, 2, 0}, {1, 1, 1});
    addBody(body);
    tw.seconds(4);
    EXPECT_NEAR(body->position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(body->position().z, 0.0f, 1e-4f);  // the seam does not shove it sideways
    // Both contacts begin in the order in which the segments were made.
    EXPECT_EQ(log(body), (Events{"begin:SegmentA", "begin:SegmentB"}));
    EXPECT_EQ(log(a), Events{"begin:Body"});
    EXPECT_EQ(log(b), Events{"begin:Body"});
}

TEST_F(PhysicsTest, SolidsCountAsTouchingWithinTheToleranceTriggersOnlyWhenOverlapping) {
    struct Case {
        float gap;  // between the floating body's underside and the box's top; negative: overlap
        bool trigger;
        const char* expected;  // nullptr: no call
    };
    // Read from the world, so the cases keep their place on either side of the limit if it is
    // changed.
    const float tolerance = world.physics().contactTolerance;
    // At half the tolerance above the surface a solid counts as touched and a trigger does not; a
    // trigger needs a real overlap, here the negative gap. At twice the tolerance even the solid
    // is out of reach.
    for (const Case c : {Case{tolerance / 2, false, "begin:Box"}, Case{tolerance * 2, false, nullptr},
                         Case{tolerance / 2, true, nullptr}, Case{-tolerance / 2, true, "enter:Box"}}) {
        SCOPED_TRACE(c.gap);
        Object* boxObject = box("Box", {0, -0.5f, 0}, {4, 1, 4}, c.trigger);
        Object* body = box("Body", {0, 0.5f + c.gap, 0}, {1, 1, 1});
        // Without gravity the gap stays as set; a falling body would close it within the five
        // steps.
        addBody(body, false);
        steps(5);
        EXPECT_EQ(log(body), c.expected ? Events{c.expected} : Events{});
        world.destroy(*boxObject);
        world.destroy(*body);
        // Each round uses the same place and the same names, so the old pair must be gone from the
        // world before the next is built.
        tw.frames(1);
    }
}

TEST_F(PhysicsTest, ALaunchedBodyLeavesTheGroundAndBeginsAgainWhenItLands) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Object* body = box("Body", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = addBody(body);
    tw.seconds(1);
    ASSERT_EQ(log(body), Events{"begin:Ground"});

    // With a mass of 1 this gives a speed of 5, so the flight lasts 2 * 5 / 9.81, about one
    // second. After 0.3 s the body is in the air, and the two seconds that follow are enough to
    // land and settle.
    rb->addForce({0, 5, 0}, ForceMode::Impulse);
    tw.seconds(0.3);
    EXPECT_GT(body->position().y, 1.0f);
    tw.seconds(2);
    EXPECT_NEAR(body->position().y, 0.5f, 1e-3f);
    // Nothing reports the end of a collision here, so the second "begin" is the proof that the
    // first contact ended in the air.
    EXPECT_EQ(log(body), (Events{"begin:Ground", "begin:Ground"}));
}

// Moves its object forward each frame by setting the position, the way the runner advances.
struct FrameRunner : Component {
    float speed = 0;
    // Moves once per frame by the frame's time, so the position changes between physics steps and
    // the body's velocity knows nothing of it.
    void onUpdate() override { object().translate({0, 0, speed * world().time().deltaTime}); }
    static void reflect(TypeBuilder<FrameRunner>&) {}
};

struct WallCase {
    const char* name;
    bool byPosition;
    bool sphereBody;
};

class Wall : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {};

// Pushing against the wall has to cancel only the movement into it. The ground contact must go on,
// without a second "begin" and without the body being lifted or sunk.
TEST_P(Wall, RunningIntoAWallStopsTheBodyWhileItStaysOnTheGround) {
    const WallCase& c = GetParam();
    box("Ground", {0, -0.5f, 0}, {10, 1, 40});
    // The body reaches 0.5 from its centre in both shapes, so its centre stops at 5.5 - 0.5 = 5.
    Object* wall = box("Wall", {0, 2, 6}, {10, 4, 1});  // its face is at z = 5.5
    Object* body = c.sphereBody ? sphere("Body", {0, 0.5f, 0}, 0.5f) : box("Body", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = addBody(body);
    const float speed = 4;
    // Moved by position, the body is put into the wall anew each frame and physics has to push it
    // out each time; moved by velocity, the speed itself must be taken away.
    if (c.byPosition) body->addComponent<FrameRunner>()->speed = speed;
    else rb->velocity = {0, 0, speed};

    // The body needs 5 / 4 = 1.25 s to reach the wall, so it presses against it for most of this
    // time.
    tw.seconds(4);
    // The last frame step may have moved it on after the physics step of that frame.
    const float slack = c.byPosition ? speed / 60.0f : 0.0f;
    // By position the centre may be one frame's move past the wall's limit, 4 / 60 = 0.067.
    EXPECT_LE(body->position().z, 5.0f + slack + 1e-3f);
    EXPECT_GE(body->position().z, 5.0f - 1e-3f);
    EXPECT_NEAR(body->position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(rb->velocity.z, 0.0f, 1e-4f);
    EXPECT_EQ(log(body), (Events{"begin:Ground", "begin:Wall"}));
    EXPECT_EQ(log(wall), Events{"begin:Body"});
    // The whole vector is compared, so a normal mixed from wall and ground would fail. For the
    // body it points back along -z, for the wall along +z.
    EXPECT_NEAR(glm::length(body->getComponent<ContactLog>()->lastNormal - Vec3(0, 0, -1)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(wall->getComponent<ContactLog>()->lastNormal - Vec3(0, 0, 1)), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Wall,
                         ::testing::Values(WallCase{"BoxByVelocity", false, false},
                                           WallCase{"BoxByPosition", true, false},
                                           WallCase{"SphereByVelocity", false, true}),
                         CaseName());

// ---------------------------------------------------------------- triggers

enum class Setup { Body, KinematicBody, TriggerOnTheBody, NoBody, TriggerSwitchedOff, TriggerInactive };

struct PassCase {
    const char* name;
    Setup setup;
    bool callsExpected;
};

class TriggerPass : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPass, PassingThroughEntersAndLeavesOnceOnBothSides) {
    const PassCase& c = GetParam();
    // Exactly one of the two is a trigger, so the same passage can be tested with the trigger on
    // the standing or on the moving side.
    const bool moverIsTrigger = c.setup == Setup::TriggerOnTheBody;
    Object* gate = box("Gate", {0, 0, 0}, {2, 2, 4}, !moverIsTrigger);
    Object* mover = box("Mover", {0, 0, -5}, {1, 1, 1}, moverIsTrigger);
    mover->addComponent<Mover>()->speed = {0, 0, 2};  // 2 s inside the gate: many steps
    // These setups give the mover a body, kinematic in one of them. With NoBody neither side has
    // one, and then no call is expected even though the colliders overlap.
    if (c.setup != Setup::NoBody && c.setup != Setup::TriggerSwitchedOff && c.setup != Setup::TriggerInactive)
        addBody(mover, false)->isKinematic = c.setup == Setup::KinematicBody;
    // The mover gets a body here as well, so the trigger being off is the only reason left for
    // silence.
    if (c.setup == Setup::TriggerSwitchedOff || c.setup == Setup::TriggerInactive) addBody(mover, false);
    if (c.setup == Setup::TriggerSwitchedOff) gate->getComponent<BoxCollider>()->setEnabled(false);
    if (c.setup == Setup::TriggerInactive) gate->setActive(false);

    tw.seconds(2.5);
    // Copied, because log() returns the live list and the next seconds add to it. At 2 a second
    // from z = -5 the mover stands at 0 now, in the middle of the gate, and at 6 at the end, clear
    // of it.
    const Events midway = log(mover);
    tw.seconds(3);
    if (!c.callsExpected) {
        EXPECT_TRUE(log(mover).empty());
        EXPECT_TRUE(log(gate).empty());
        return;
    }
    EXPECT_EQ(midway, Events{"enter:Gate"});
    EXPECT_EQ(log(mover), (Events{"enter:Gate", "exit:Gate"}));
    EXPECT_EQ(log(gate), (Events{"enter:Mover", "exit:Mover"}));
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerPass,
                         ::testing::Values(PassCase{"Body", Setup::Body, true},
                                           PassCase{"KinematicBody", Setup::KinematicBody, true},
                                           PassCase{"TriggerOnTheBody", Setup::TriggerOnTheBody, true},
                                           PassCase{"NeitherHasABody", Setup::NoBody, false},
                                           PassCase{"TriggerSwitchedOff", Setup::TriggerSwitchedOff, false},
                                           PassCase{"TriggerInactive", Setup::TriggerInactive, false}),
                         CaseName());

// The two shapes meet while the mover's centre is within 1.5 + 0.5 = 2 of the pad, so each run
// between -4 and 4 goes right through. Leaving must forget the pair, or the way back would give no
// new "enter".
TEST_F(PhysicsTest, EachPassageThroughATriggerEntersOnce) {
    Object* pad = sphere("Pad", {0, 0, 0}, 1.5f, true);
    Object* mover = box("Mover", {0, 0, -4}, {1, 1, 1});
    addBody(mover, false);
    auto* move = mover->addComponent<Mover>();
    move->speed = {0, 0, 4};
    tw.seconds(2);  // through to z = 4
    move->speed = {0, 0, -4};
    tw.seconds(2);  // and back
    EXPECT_EQ(log(mover), (Events{"enter:Pad", "exit:Pad", "enter:Pad", "exit:Pad"}));
    EXPECT_EQ(log(pad), (Events{"enter:Mover", "exit:Mover", "enter:Mover", "exit:Mover"}));
}

TEST_F(PhysicsTest, SwitchingATriggerOffInsideDropsItSilentlyAndOnAgainEntersAnew) {
    Object* gate = box("Gate", {0, 0, 0}, {4, 4, 4}, true);
    Object* body = box("Body", {0, 0, 0}, {1, 1, 1});
    addBody(body, false);
    auto* trigger = gate->getComponent<BoxCollider>();
    steps(3);
    ASSERT_EQ(log(body), Events{"enter:Gate"});

    // Switching the collider off drops the pair without an "exit", so code that counts enters and
    // exits won't see them balance.
    trigger->setEnabled(false);
    steps(3);
    EXPECT_EQ(log(body), Events{"enter:Gate"});
    // The pair was forgotten, so the body inside counts as newly entered although it never moved.
    trigger->setEnabled(true);
    steps(3);
    EXPECT_EQ(log(body), (Events{"enter:Gate", "enter:Gate"}));

    // Deactivating the whole object follows the same rule as switching off its collider.
    gate->setActive(false);
    steps(3);
    gate->setActive(true);
    steps(1);
    // Three enters and no exit: the first step, after the collider was switched on again, and
    // after the object was made active again.
    EXPECT_EQ(log(gate), (Events{"enter:Body", "enter:Body", "enter:Body"}));
}

TEST_F(PhysicsTest, TriggersEnteredInTheSameStepAreCalledInRegistrationOrder) {
    // Made in the order C, A, B so that calls sorted by name would give a different list from
    // calls in order of registration.
    for (const char* name : {"C", "A", "B"}) box(name, {0, 0, 0}, {3, 3, 3}, true);
    Object* body = sphere("Body", {0, 0, 0}, 0.5f);
    addBody(body, false);
    steps(1);
    EXPECT_EQ(log(body), (Events{"enter:C", "enter:A", "enter:B"}));
}

// Physics finds the overlaps first and then makes the calls, so each pair has to be looked at
// again when its turn comes: an earlier call may have removed one side.
TEST_F(PhysicsTest, CallsSurviveComponentsThatSwitchThingsOffDuringThem) {
    Object* first = box("First", {0, 0, 0}, {3, 3, 3}, true);
    Object* second = box("Second", {0, 0, 0}, {3, 3, 3}, true);
    Object* third = box("Third", {0, 0, 0}, {3, 3, 3}, true);
    Object* body = box("Body", {0, 0, 0}, {1, 1, 1});
    addBody(body, false);
    // Entering First takes Second out of the world and switches off First's own collider.
    auto* sw = first->addComponent<SwitchOffOnEnter>();
    // Second is a trigger whose turn is still to come, while First's own collider is part of the
    // call being made, so both situations are covered in one step.
    sw->deactivate = second->ref();
    sw->switchOff = first->getComponent<BoxCollider>()->ref<Collider>();

    steps(1);
    // The call under way reaches both sides; the trigger taken away before its turn is not called.
    EXPECT_EQ(log(body), (Events{"enter:First", "enter:Third"}));
    EXPECT_EQ(log(first), Events{"enter:Body"});
    // Second was deactivated before its turn, so neither side of that pair hears of it.
    EXPECT_TRUE(log(second).empty());
    EXPECT_EQ(log(third), Events{"enter:Body"});
    steps(5);
    EXPECT_EQ(log(body), (Events{"enter:First", "enter:Third"}));  // no trigger-left for the removed ones
}

TEST_F(PhysicsTest, AComponentThatDeactivatesItsObjectStopsTheCallsToTheRestOfIt) {
    Object* gate = box("Gate", {0, 0, 0}, {3, 3, 3}, true);
    Object* body = world.createObject("Body");
    // Added before the ContactLog, so it hears the trigger first and deactivates the object while
    // the log is still waiting for its call. In the other order the log would record the event.
    body->addComponent<SwitchOffOnEnter>()->deactivate = body->ref();
    body->addComponent<BoxCollider>();
    addBody(body, false);
    auto* bodyLog = body->addComponent<ContactLog>();
    // Its box starts at x = 1.2 - 0.5 = 0.7, inside the gate's edge at 1.5, so it enters the
    // trigger in the same step.
    Object* other = box("Other", {1.2f, 0, 0}, {1, 1, 1});
    addBody(other, false);
    // Only the log is switched off. The collider stays on, so the gate still hears of this object.
    other->getComponent<ContactLog>()->setEnabled(false);

    steps(1);
    EXPECT_TRUE(bodyLog->events.empty());
    EXPECT_TRUE(log(other).empty());  // switched-off components hear nothing
    // The gate's own calls don't depend on what happens to the other side's listeners.
    EXPECT_EQ(log(gate), (Events{"enter:Body", "enter:Other"}));
}

TEST_F(PhysicsTest, ASceneSwitchedInsideACallEndsTheRemainingCalls) {
    tw.writeAsset("Scenes/Empty.json", R"({"format":1,"objects":[]})");
    box("Gate", {0, 0, 0}, {3, 3, 3}, true);
    box("Later", {0, 0, 0}, {3, 3, 3}, true);
    Object* body = world.createObject("Body");
    body->addComponent<BoxCollider>();
    // Stands before the ContactLog, so the scene is gone while that component and the second
    // trigger are still due a call.
    body->addComponent<SceneSwitchOnEnter>();
    body->addComponent<ContactLog>();
    addBody(body, false);
    steps(1);  // the old objects are gone after the body's first call; nothing may reach them
    // The object pointers of this test are dangling by now, so only the world is asked. Zero
    // colliders and bodies means that the old ones were taken out of physics along with their
    // objects.
    EXPECT_EQ(world.physics().colliderCount(), 0u);
    EXPECT_EQ(world.physics().bodyCount(), 0u);
    EXPECT_EQ(world.activeSceneName(), "Empty");
}

TEST_F(PhysicsTest, DestroyedTriggerLeavesNoCallsBehind) {
    Object* gate = box("Gate", {0, 0, 0}, {3, 3, 3}, true);
    Object* body = box("Body", {0, 0, 0}, {1, 1, 1});
    addBody(body, false);
    tw.frames(2);
    ASSERT_EQ(log(body), Events{"enter:Gate"});
    // Destroyed while the body is still inside, so physics holds a pair whose one side goes away.
    world.destroy(*gate);
    tw.frames(5);
    EXPECT_EQ(log(body), Events{"enter:Gate"});
    // Only the body's collider is left; a trigger that stayed registered would make this 2.
    EXPECT_EQ(world.physics().colliderCount(), 1u);
}

// ---------------------------------------------------------------- compound bodies

TEST_F(PhysicsTest, ChildCollidersBelongToTheNearestBodyAndTheBodyObjectHearsTheirContacts) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Object* character = world.createObject("Character");
    character->setPosition({0, 3, 0});
    character->addComponent<ContactLog>();
    Object* shape = character->createChild("Shape");
    // Lifts the child box by half its height, so its underside is level with the character's
    // origin and the character comes to rest at y = 0.
    shape->setLocalPosition({0, 0.5f, 0});
    // The collider exists before there is a body above it, so the link can't be fixed once when
    // the collider is added.
    auto* shapeCollider = shape->addComponent<BoxCollider>();  // before the body exists
    Rigidbody* rb = addBody(character);
    Object* rider = character->createChild("Rider");
    rider->setLocalPosition({0, 3, 0});
    Rigidbody* riderBody = addBody(rider, false);
    // Kinematic, so the rider keeps its place under the character and takes no part in pushing.
    riderBody->isKinematic = true;
    // Has bodies on two levels above it; the nearer one, the rider's, owns it.
    auto* riderCollider = rider->createChild("Seat")->addComponent<SphereCollider>();

    EXPECT_EQ(shapeCollider->attachedRigidbody(), rb);
    EXPECT_EQ(riderCollider->attachedRigidbody(), riderBody);
    tw.seconds(3);
    EXPECT_NEAR(character->position().y, 0.0f, 1e-3f);  // its child box rests on the ground
    // The call goes to the object that has the body, although the collider sits on its child
    // "Shape".
    EXPECT_EQ(log(character), Events{"begin:Ground"});
    riderBody->setEnabled(false);
    // With the nearer body switched off, ownership passes to the next one up, without the collider
    // being touched.
    EXPECT_EQ(riderCollider->attachedRigidbody(), rb);
}

// ---------------------------------------------------------------- ray casts

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
    Vec3 normal;
};

class Raycast : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
protected:
    // Places one target along each axis direction and, in front of "Near", three things a ray must
    // ignore: a trigger, an inactive box and a switched-off collider. The faces lie at round
    // distances from the origin, so the expected values can be worked out by hand.
    void SetUp() override {
        box("Near", {0, 0, 3}, {1, 1, 1});
        box("Far", {0, 0, 6}, {1, 1, 1});
        box("Trigger", {0, 0, 1.5f}, {1, 1, 1}, true);
        box("Inactive", {0, 0, 2}, {1, 1, 0.2f})->setActive(false);
        box("SwitchedOff", {0, 0, 1}, {1, 1, 0.2f})->getComponent<BoxCollider>()->setEnabled(false);
        box("Behind", {0, 0, -3}, {1, 1, 1});
        box("Side", {5, 0, 0}, {1, 1, 1});
        Object* turned = box("Turned", {-7, 0, 0}, {1, 1, 4});  // turned to lie along x: -8 .. -4
        // The box reaches from -1 to 3 along its own z. The quarter turn lays z along x, which
        // gives -7 - 1 = -8 to -7 + 3 = -4; a ray that ignored the offset or the turn would report
        // another distance.
        turned->getComponent<BoxCollider>()->center = {0, 0, 1};
        turned->setEulerAngles({0, 90, 0});
        Object* stretched = world.createObject("Stretched");
        stretched->setPosition({0, -1, 0});
        // The parent's scale applies to the child's place and size: y is -1 + 2 * -2 = -5, and the
        // height doubles to 2.
        stretched->setLocalScale({1, 2, 1});
        Object* low = stretched->createChild("Low");  // at y = -5, from -6 to -4
        low->setLocalPosition({0, -2, 0});
        low->addComponent<BoxCollider>();
        Object* ball = sphere("Ball", {0, 5, 0}, 0.5f);
        ball->setLocalScale({2, 2, 2});  // radius 1
    }
};

TEST_P(Raycast, ReportsTheNearestSolidHitInRange) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = world.physics().raycast(c.origin, c.direction, c.maxDistance, hit);
    if (!c.expected) {
        EXPECT_FALSE(found);
        // A miss must leave no collider behind, so a caller may test either the result or the
        // pointer.
        EXPECT_EQ(hit.collider, nullptr);
        return;
    }
    ASSERT_TRUE(found);
    // Stops the test here, since the next line follows the pointer.
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->object().name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // Distance is a length in the world and not a multiple of the direction given, so a direction
    // of length 3 must give the same 2.5.
    const Vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
}

// "Near" begins at 2.5, so a range of 2.4 just misses it. A ray that starts inside a shape doesn't
// hit that shape: from the middle of "Near" it goes on to "Far" at 5.5, 2.5 away, and from inside
// the ball it finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Physics, Raycast,
    ::testing::Values(
        RayCase{"NearestPastTriggerAndSwitchedOff", {0, 0, 0}, {0, 0, 1}, 10, "Near", 2.5f, {0, 0, -1}},
        RayCase{"UnnormalisedDirection", {0, 0, 0}, {0, 0, 3}, 10, "Near", 2.5f, {0, 0, -1}},
        RayCase{"OutOfRange", {0, 0, 0}, {0, 0, 1}, 2.4f, nullptr, 0, {}},
        RayCase{"Behind", {0, 0, 0}, {0, 0, -1}, 10, "Behind", 2.5f, {0, 0, 1}},
        RayCase{"Sideways", {0, 0, 0}, {1, 0, 0}, 10, "Side", 4.5f, {-1, 0, 0}},
        RayCase{"TurnedBox", {0, 0, 0}, {-1, 0, 0}, 10, "Turned", 4, {1, 0, 0}},
        RayCase{"ScaledSphere", {0, 0, 0}, {0, 1, 0}, 10, "Ball", 4, {0, -1, 0}},
        RayCase{"StartsInsideABox", {0, 0, 3}, {0, 0, 1}, 10, "Far", 2.5f, {0, 0, -1}},
        RayCase{"StartsInsideTheSphere", {0, 5, 0}, {0, 1, 0}, 10, nullptr, 0, {}},
        RayCase{"ChildOfAScaledParent", {0, 0, 0}, {0, -1, 0}, 10, "Low", 4, {0, 1, 0}},
        RayCase{"MissesEverything", {0, 0, 0}, {0, 1, 1}, 100, nullptr, 0, {}}),
    CaseName());

// ---------------------------------------------------------------- forces

TEST_F(PhysicsTest, AForceActsForOneStepAndAnImpulseAtOnce) {
    struct Case {
        float mass;
        float amount;
    };
    const float dt = world.time().fixedDeltaTime;
    // The second case has a mass other than 1, so a missing division would show: 40 / 2.5 = 16.
    for (const Case c : {Case{1, 10}, Case{2.5f, 40}}) {
        SCOPED_TRACE(c.mass);
        Object* up = world.createObject("Up");
        Rigidbody* upBody = addBody(up, false);
        upBody->mass = c.mass;
        Object* down = world.createObject("Down");
        Rigidbody* downBody = addBody(down, false);
        downBody->mass = c.mass;

        upBody->addForce({0, c.amount, 0}, ForceMode::Impulse);
        // Without a mode the amount is a force, which is stored until the next step and acts for
        // that step's time only.
        downBody->addForce({0, -c.amount, 0});
        EXPECT_NEAR(upBody->velocity.y, c.amount / c.mass, 1e-4f);  // at once
        EXPECT_EQ(downBody->velocity.y, 0.0f);                       // at the next step
        steps(1);
        EXPECT_NEAR(downBody->velocity.y, -c.amount / c.mass * dt, 1e-5f);
        // Stored forces must be cleared after the step that used them; otherwise the speed would
        // grow at each of these 49 steps.
        steps(49);  // one second in all: the force was not applied again
        EXPECT_NEAR(downBody->velocity.y, -c.amount / c.mass * dt, 1e-5f);
        EXPECT_NEAR(up->position().y, c.amount / c.mass, 1e-3f);
        EXPECT_NEAR(down->position().y, -c.amount / c.mass * dt, 1e-4f);
        // The impulse works as if the force had lasted a full second, 50 steps against one, so the
        // distances differ by about 50 to 1; the limit of 40 leaves room for rounding.
        EXPECT_GT(std::abs(up->position().y), 40 * std::abs(down->position().y));
        world.destroy(*up);
        world.destroy(*down);
        tw.frames(1);
    }
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreForcesAndContactsAndDragSlowsDynamicOnes) {
    Object* block = box("Block", {0, 0, 0}, {2, 2, 2});
    Object* still = box("Still", {0, 0, 0}, {1, 1, 1});
    // Gravity stays on for this body, so the check of its position below also shows that a
    // kinematic body doesn't fall.
    Rigidbody* kinematic = addBody(still);
    kinematic->isKinematic = true;
    // Both kinds of push are tried, since one changes the velocity at once and the other waits for
    // a step.
    kinematic->addForce({0, 10, 0}, ForceMode::Impulse);
    kinematic->addForce({0, 10, 0});
    Object* slowed = world.createObject("Slowed");
    Rigidbody* dragged = addBody(slowed, false);
    dragged->drag = 2;
    dragged->velocity = {0, 0, 10};
    steps(1);
    EXPECT_EQ(still->position(), Vec3(0));  // inside the block, and left there
    EXPECT_TRUE(log(still).empty());
    EXPECT_TRUE(log(block).empty());
    // Drag takes a share of the speed at each step: 10 * (1 - 2 * 0.02) = 9.6.
    EXPECT_NEAR(dragged->velocity.z, 10 * (1 - 2 * world.time().fixedDeltaTime), 1e-4f);
    steps(200);
    // After 201 steps at a factor of 0.96 about 0.003 is left, so the speed fades towards zero
    // without turning round.
    EXPECT_LT(dragged->velocity.z, 0.01f);
}

// ---------------------------------------------------------------- scene files

TEST_F(PhysicsTest, ComponentsLoadFromASceneByName) {
    // The ground's collider is moved down by 1 from an object at 0.5, so its centre is at -0.5 and
    // its top at 0. Ignoring the centre would put the top at 1 and leave the player too high.
    tw.writeAsset("Scenes/Drop.json", R"({"format":1,"objects":[
        {"id":"g","name":"Ground","tag":"Ground","position":[0,0.5,0],
         "components":[{"type":"BoxCollider","center":[0,-1,0],"size":[10,1,10]},{"type":"ContactLog"}]},
        {"id":"t","name":"Gate","position":[0,2.5,0],
         "components":[{"type":"BoxCollider","isTrigger":true},{"type":"ContactLog"}]},
        {"id":"p","name":"Player","position":[0,5,0],
         "components":[{"type":"SphereCollider","radius":0.5},{"type":"Rigidbody","mass":2},{"type":"ContactLog"}]}
    ]})");
    ASSERT_TRUE(world.loadSceneNow("Drop"));
    Object* player = world.find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getComponent<Rigidbody>()->mass, 2.0f);
    tw.seconds(3);
    EXPECT_NEAR(player->position().y, 0.5f, 1e-3f);
    // The gate hangs between the start and the ground, so the fall has to go through it, and out
    // of it, before the landing.
    EXPECT_EQ(log(player), (Events{"enter:Gate", "exit:Gate", "begin:Ground"}));
}

TEST_F(PhysicsTest, BadBodyAndSphereValuesAreReportedByObjectName) {
    tw.writeAsset("Scenes/Bad.json", R"({"format":1,"objects":[
        {"id":"c","name":"Crate","components":[{"type":"Rigidbody","mass":0,"useGravity":false}]},
        {"id":"b","name":"Ball","components":[{"type":"SphereCollider","radius":-2}]}
    ]})");
    // Such values are reported and replaced rather than refused, so the scene itself loads.
    ASSERT_TRUE(world.loadSceneNow("Bad"));
    EXPECT_TRUE(world.log().contains("Rigidbody on 'Crate': mass must be above 0 (got 0); a mass of 1 is used"));
    EXPECT_TRUE(world.log().contains("SphereCollider on 'Ball': radius must not be negative (got -2); its size is used"));
    Rigidbody* crate = world.find("Crate")->getComponent<Rigidbody>();
    crate->addForce({0, 3, 0}, ForceMode::Impulse);
    // With the replacement mass of 1, an impulse of 3 gives a speed of 3; dividing by the 0 from
    // the file would give no usable number.
    EXPECT_NEAR(crate->velocity.y, 3.0f, 1e-6f);
    RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    // The radius of -2 counts as 2, so the ball's top is at y = 2 and the ray from 5 travels 3.
    // The crate lies at the same place but has no collider to hit.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
}

} // namespace
} // namespace wr
