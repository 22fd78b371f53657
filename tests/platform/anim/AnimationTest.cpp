// Animators: clip events call operations by name at their times (again each loop), a clip that
// ends enters its next state, a disabled animator freezes, broken controller files and unknown
// names are reported; the procedural pose shows each state on a limb rig.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllers.h"
#include "platform/anim/ProceduralPose.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Runs animators in small JSON scenes with fixed frame steps and checks which operations their
// clips call, which state is current and how the limbs are turned. A Listener beside the animator
// notes each call with its frame number, and the Animation tests compare those frames with the
// ones the clip times predict. The controller tests ask the world's animations for broken files
// and read the log, while the Pose tests read limb directions through Rig. The step is 1/16 s, and
// most event times are multiples of it, so an event falls exactly on the end of a frame.
constexpr float kDt = 1.0f / 16;  // exact in binary, so event frames are exact

// Notes the frame of every clip event operation it receives.
class Listener : public Component {
public:
    // Operation name and frame number, in the order of the calls. Tests use the order as well as
    // the frames.
    std::vector<std::pair<std::string, long long>> calls;
    void Begin() { note("Begin"); }
    void Step() { note("Step"); }
    void End() { note("End"); }
    // Takes an argument, which a clip event does not supply. The Broken state names it to provoke
    // that error, and it must never be called.
    void Say(std::string) { note("Say"); }
    // Changes the state from inside an event call, while the animator is still working through the
    // events of the old clip. It needs an Animator on the same object.
    void Interrupt() {
        note("Interrupt");
        getComponent<Animator>()->play("Defeat");
    }
    int count(const std::string& method) const {
        int n = 0;
        for (const auto& c : calls) n += c.first == method;
        return n;
    }
    std::vector<long long> framesOf(const std::string& method) const {
        std::vector<long long> out;
        for (const auto& c : calls)
            if (c.first == method) out.push_back(c.second);
        return out;
    }
    static void reflect(TypeBuilder<Listener>& t) {
        // Clip events find an operation by the text registered here, so a new operation needs an
        // entry as well as a method.
        t.method("Begin", &Listener::Begin).method("Step", &Listener::Step).method("End", &Listener::End)
            .method("Say", &Listener::Say).method("Interrupt", &Listener::Interrupt);
    }

private:
    void note(const std::string& m) { calls.emplace_back(m, world().time().frameCount); }
};

// Idle and Broken leave out "loop" and so repeat. The two steps of Run are listed with the later
// one first, yet they fire by time. The End events of Stumble and Defeat sit exactly at the clip's
// length, which is still a valid time. Interrupted has two events at 0.25, where the order in the
// list decides which comes first.
constexpr const char* kController = R"({"format": 1, "default": "Idle", "states": [
  {"name": "Idle", "clip": {"length": 1.0, "events": [{"time": 0, "method": "Begin"}]}},
  {"name": "Run", "clip": {"length": 0.5, "loop": true,
     "events": [{"time": 0.375, "method": "Step"}, {"time": 0.125, "method": "Step"}]}},
  {"name": "Stumble", "clip": {"length": 0.75, "loop": false, "events": [{"time": 0.75, "method": "End"}]},
   "next": "Run"},
  {"name": "Defeat", "clip": {"length": 0.5, "loop": false, "events": [{"time": 0.5, "method": "End"}]}},
  {"name": "Broken", "clip": {"length": 0.25, "events": [
     {"time": 0.0625, "method": "Nobody"}, {"time": 0.125, "method": "Nobody"}, {"time": 0.1875, "method": "Say"}]}},
  {"name": "Interrupted", "clip": {"length": 1.0, "events": [
     {"time": 0.25, "method": "Interrupt"}, {"time": 0.25, "method": "Step"}]}}]})";

class Animation : public ::testing::Test {
protected:
    // The controller file is written before the scene is loaded, because the Animator in the scene
    // refers to it by name. Default state entry therefore happens in the constructor, before a
    // test runs its first frame.
    Animation() {
        tw.writeAsset("Resources/Animations/Test.json", kController);
        tw.writeAsset("Scenes/S.json", R"({"format": 1, "objects": [{"id": "hero", "name": "Hero", "components": [
            {"type": "Animator", "controller": "Animations/Test"}, {"type": "Listener"}]}]})");
        EXPECT_TRUE(tw.world->loadSceneNow("S"));
        Object* hero = tw.world->find("Hero");
        animator = hero->getComponent<Animator>();
        listener = hero->getComponent<Listener>();
    }
    // Plays a state before the next frame and gives the number of that frame.
    long long playNow(const char* state) {
        animator->play(state);
        // play() enters the state at once with time 0, so the next frame is the first to move it.
        // Tests subtract this number to count frames from the start of the state.
        return tw.world->time().frameCount + 1;
    }
    // Counts matching error lines rather than only finding one, so that a repeated report is
    // noticed.
    int errorsContaining(const std::string& part) const {
        int n = 0;
        for (const auto& l : tw.world->log().lines()) n += l.level == LogLevel::Error && l.text.find(part) != std::string::npos;
        return n;
    }
    // Turns absolute frame numbers into offsets from first. Offset k is the frame that ends (k +
    // 1)/16 s into the state, so an event at 0.125 s has offset 1.
    static std::vector<long long> relative(std::vector<long long> frames, long long first) {
        for (auto& f : frames) f -= first;
        return frames;
    }

    // Only Listener has to be added here; the scene uses Animator without registering it.
    TestWorld tw{[](ComponentRegistry& r) { r.add<Listener>(); }};
    // Both pointers refer to components owned by the loaded scene and are valid as long as it is.
    Animator* animator = nullptr;
    Listener* listener = nullptr;
};

TEST_F(Animation, DefaultStateIsEnteredOnCreateAndItsTimeZeroEventFiresEachLoop) {
    EXPECT_EQ(animator->currentState(), "Idle");
    tw.frames(1, kDt);
    EXPECT_EQ(listener->framesOf("Begin"), (std::vector<long long>{1})) << "fires right after entering";
    tw.frames(31, kDt);  // two seconds: the looping idle (loop is the default) starts again at 1.0
    // The first frame fires the event at time 0. Frame 16 ends at exactly 1.0 s, where the loop
    // starts again, so the event fires in that same frame and not in frame 17; frame 32 does the
    // same at 2.0 s.
    EXPECT_EQ(listener->framesOf("Begin"), (std::vector<long long>{1, 16, 32}));
}

TEST_F(Animation, LoopingClipEventsFireWhenCrossedAndAgainEachLoop) {
    const long long first = playNow("Run");
    tw.frames(16, kDt);  // one second = two loops of 0.5
    // Frame k ends at k/16 s into the state: 0.125 at frame 2, 0.375 at 6, then 0.625 and 0.875.
    EXPECT_EQ(relative(listener->framesOf("Step"), first), (std::vector<long long>{1, 5, 9, 13}));
    // The state time runs on through the loops, while the normalized time is the place within the
    // current one: 1.0 s is two full loops of 0.5, which puts it back at 0.
    EXPECT_FLOAT_EQ(animator->stateTime(), 1.0f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
}

TEST_F(Animation, PlayingTheCurrentStateRestartsIt) {
    playNow("Run");
    tw.frames(5, kDt);  // 0.3125 s: one step so far
    const long long restart = playNow("Run");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
    tw.frames(2, kDt);
    EXPECT_EQ(listener->count("Step"), 2);
    // Without a restart the clip would reach 0.375 on the first of these two frames, and the
    // difference would be 0 instead of 1.
    EXPECT_EQ(listener->framesOf("Step").back() - restart, 1) << "0.125 s after the restart, not 0.375 after the start";
}

TEST_F(Animation, NonLoopingClipEndsOnceAndEntersItsNextState) {
    const long long first = playNow("Stumble");
    // Eleven frames make 0.6875 s, one frame short of the end at 0.75.
    tw.frames(11, kDt);
    EXPECT_EQ(animator->currentState(), "Stumble");
    EXPECT_EQ(listener->count("End"), 0);
    tw.frames(1, kDt);  // 0.75: the end event, then the run begins
    EXPECT_EQ(listener->count("End"), 1);
    EXPECT_EQ(animator->currentState(), "Run");
    tw.frames(2, kDt);
    // The run begins at the end of frame 12, so two more frames bring it to 0.125 s. That is the
    // 14th frame since the start, which has offset 13.
    EXPECT_EQ(relative(listener->framesOf("Step"), first), (std::vector<long long>{13})) << "the run starts from 0";
    // Four more seconds are eight loops of the run, and none of them may repeat the end of the
    // stumble.
    tw.frames(64, kDt);
    EXPECT_EQ(listener->count("End"), 1);
    EXPECT_EQ(animator->currentState(), "Run");
}

TEST_F(Animation, NonLoopingClipWithoutNextHoldsItsLastFrame) {
    playNow("Defeat");
    // Three seconds are six times the clip's length. The event at its end fires once, and the
    // normalized time stays at 1 instead of wrapping to 0.
    tw.frames(48, kDt);
    EXPECT_EQ(animator->currentState(), "Defeat");
    EXPECT_EQ(listener->count("End"), 1);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
}

TEST_F(Animation, ALongFrameFiresEveryCrossedEventInOrder) {
    playNow("Stumble");
    // The time left over after the stumble is spent in the next state within the same frame: 1.25
    // - 0.75 = 0.5 s, which crosses both steps of the run at 0.125 and 0.375. With the End event
    // that makes three calls.
    tw.frames(1, 1.25f);  // past the stumble's end (0.75) and 0.5 s into the run
    EXPECT_EQ(animator->currentState(), "Run");
    ASSERT_EQ(listener->calls.size(), 3u);
    EXPECT_EQ(listener->calls[0].first, "End") << "the stumble ends before the run steps";
    EXPECT_EQ(listener->count("Step"), 2);
}

TEST_F(Animation, AnOperationThatPlaysAnotherStateStopsTheRestOfTheOldClip) {
    playNow("Interrupted");
    // Half a second passes the events at 0.25 s. Defeat has no step of its own, so any Step call
    // could only come from the clip that was left.
    tw.frames(8, kDt);
    EXPECT_EQ(listener->count("Interrupt"), 1);
    EXPECT_EQ(listener->count("Step"), 0) << "the step at the same time belonged to the left state";
    EXPECT_EQ(animator->currentState(), "Defeat");
}

// The two ways of stopping share one test. The members are plain function pointers, so the lambdas
// given for them cannot capture anything.
struct FreezeCase {
    const char* name;
    void (*stop)(Animator&);
    void (*resume)(Animator&);
};

class AnimationFreeze : public Animation, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(AnimationFreeze, StoppedAnimatorFreezesAndResumesWhereItWas) {
    const long long first = playNow("Run");
    tw.frames(1, kDt);
    GetParam().stop(*animator);
    // Two seconds would be four loops with eight steps if the clip were still moving.
    tw.frames(32, kDt);
    EXPECT_EQ(listener->count("Step"), 0);
    EXPECT_FLOAT_EQ(animator->stateTime(), kDt);
    GetParam().resume(*animator);
    tw.frames(1, kDt);
    // One frame before the stop and one after it give 2/16 = 0.125 s of state time, which is the
    // first step. The 32 frozen frames count only as frames, so its offset is 1 + 32 = 33.
    EXPECT_EQ(relative(listener->framesOf("Step"), first), (std::vector<long long>{33}));
}

// Switching off the component and deactivating its object must have the same effect on the clip.
INSTANTIATE_TEST_SUITE_P(
    Ways, AnimationFreeze,
    ::testing::Values(FreezeCase{"disabled", [](Animator& a) { a.setEnabled(false); },
                                 [](Animator& a) { a.setEnabled(true); }},
                      FreezeCase{"objectInactive", [](Animator& a) { a.object().setActive(false); },
                                 [](Animator& a) { a.object().setActive(true); }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(Animation, UnknownStateIsReportedAndChangesNothing) {
    playNow("Run");
    tw.frames(3, kDt);
    animator->play("Fly");
    EXPECT_TRUE(tw.world->log().contains(R"(Animator on 'Hero': no state "Fly" in controller "Animations/Test")"));
    EXPECT_EQ(animator->currentState(), "Run");
    // Three frames of Run are kept: a name that is not found neither restarts the state nor leaves
    // it.
    EXPECT_FLOAT_EQ(animator->stateTime(), 3 * kDt);
}

TEST_F(Animation, AnOperationNobodyHasIsReportedOncePerName) {
    playNow("Broken");
    // The clip lasts 0.25 s and loops, so one second runs it four times. The twelve failing calls
    // leave only two lines, one for each operation name.
    tw.frames(16, kDt);  // four loops: eight calls to Nobody, four to Say
    EXPECT_EQ(errorsContaining("Animator on 'Hero'"), 2);
    EXPECT_EQ(errorsContaining(R"(calls "Nobody", which no component on the object has)"), 1);
    EXPECT_EQ(errorsContaining(R"(calls "Say", which takes an argument)"), 1);
    EXPECT_EQ(listener->count("Say"), 0);
}

TEST_F(Animation, OverrideSetReplacesClipsByStateName) {
    tw.writeAsset("Resources/Animations/QuickRun.json", R"({"format": 1, "overrides": [
        {"state": "Run", "clip": {"name": "Sprint", "length": 0.25, "events": [{"time": 0.0625, "method": "Step"}]}}]})");
    auto set = tw.world->animations().getOverride("Animations/QuickRun");
    ASSERT_TRUE(set);
    // Set before Run is played, so that entering the state already takes the replacement clip.
    animator->setOverride(set);
    playNow("Run");
    tw.frames(16, kDt);
    // One second is four loops of the 0.25 s clip with one step in each. The state is still called
    // Run; the clip's own name shows which clip is playing.
    EXPECT_EQ(listener->count("Step"), 4);
    EXPECT_EQ(animator->currentClip()->name, "Sprint");
    playNow("Defeat");
    // The file gives this clip no name, so it takes the name of its state.
    EXPECT_EQ(animator->currentClip()->name, "Defeat") << "states without an override keep their clip";
}

struct BadController {
    // Used as the suffix of the test name, so each row needs its own.
    const char* name;
    const char* text;
    const char* field;  // what the one error line must name besides the file
};

class ControllerFileErrors : public ::testing::TestWithParam<BadController> {};

TEST_P(ControllerFileErrors, NameTheFileAndTheFieldOnce) {
    TestWorld tw;
    tw.writeAsset("Resources/Animations/Bad.json", GetParam().text);
    EXPECT_EQ(tw.world->animations().get("Animations/Bad"), nullptr);
    // The second request gives null again but must not add a second line: the failed load is
    // remembered.
    EXPECT_EQ(tw.world->animations().get("Animations/Bad"), nullptr);
    ASSERT_EQ(tw.world->log().lines().size(), 1u) << "the file is read once";
    const std::string line = tw.world->log().lines()[0].text;
    EXPECT_NE(line.find("Resources/Animations/Bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().field), std::string::npos) << line;
}

// Errors name the path down to the field, with list positions counted from 0, so the second state
// is states[1]. A misspelt key is reported under its own spelling rather than as a missing length.
// 1e400 does not fit a double and already fails as JSON, while 1e39 fits a double but not a float,
// whose largest value is about 3.4e38, and so fails at its field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerFileErrors,
    ::testing::Values(
        BadController{"notJson", "{\"format\": 1,", "not valid JSON"},
        BadController{"noFormat", R"({"states": [{"name": "A", "clip": {"length": 1}}]})", "field 'format'"},
        BadController{"noStates", R"({"format": 1, "states": []})", "field 'states'"},
        BadController{"zeroLength", R"({"format": 1, "states": [{"name": "A", "clip": {"length": 0}}]})",
                      "field 'states[0].clip.length'"},
        BadController{"misspelt", R"({"format": 1, "states": [{"name": "A", "clip": {"lenght": 1}}]})",
                      "field 'states[0].clip.lenght'"},
        BadController{"loopNotBool", R"({"format": 1, "states": [{"name": "A", "clip": {"length": 1, "loop": 1}}]})",
                      "field 'states[0].clip.loop'"},
        BadController{"eventPastEnd", R"({"format": 1, "states": [{"name": "A", "clip": {"length": 1,
                      "events": [{"time": 1.5, "method": "M"}]}}]})", "field 'states[0].clip.events[0].time'"},
        BadController{"eventNoMethod", R"({"format": 1, "states": [{"name": "A", "clip": {"length": 1,
                      "events": [{"time": 0.5}]}}]})", "field 'states[0].clip.events[0].method'"},
        BadController{"duplicateState", R"({"format": 1, "states": [{"name": "A", "clip": {"length": 1}},
                      {"name": "A", "clip": {"length": 1}}]})", "field 'states[1].name'"},
        BadController{"unknownNext", R"({"format": 1, "states": [{"name": "A", "clip": {"length": 1}},
                      {"name": "B", "clip": {"length": 1, "loop": false}, "next": "C"}]})", "field 'states[1].next'"},
        BadController{"unknownDefault", R"({"format": 1, "default": "Z", "states": [{"name": "A", "clip": {"length": 1}}]})",
                      "field 'default'"},
        BadController{"numberBeyondDouble", R"({"format": 1, "states": [{"name": "A", "clip": {"length": 1e400}}]})",
                      "not valid JSON"},
        BadController{"lengthBeyondFloat", R"({"format": 1, "states": [{"name": "A", "clip": {"length": 1e39}}]})",
                      "field 'states[0].clip.length'"}),
    [](const auto& c) { return std::string(c.param.name); });

// A missing controller does not refuse the scene: it loads, and the object keeps its animator. The
// load gives one line and the call to play() a second that names the state and the controller;
// running frames adds none.
TEST(ControllerFiles, MissingFileIsReportedOnceAndTheAnimatorSaysWhyItCannotPlay) {
    TestWorld tw;
    tw.writeAsset("Scenes/S.json", R"({"format": 1, "objects": [{"name": "Hero", "components": [
        {"type": "Animator", "controller": "Animations/Nope"}]}]})");
    ASSERT_TRUE(tw.world->loadSceneNow("S"));
    ASSERT_EQ(tw.world->log().lines().size(), 1u);
    EXPECT_NE(tw.world->log().lines()[0].text.find("animation controller \"Animations/Nope\" not found"), std::string::npos);
    tw.world->find("Hero")->getComponent<Animator>()->play("Run");
    EXPECT_TRUE(tw.world->log().contains(
        R"(Animator on 'Hero' cannot play "Run": controller "Animations/Nope" did not load)"));
    tw.frames(10, kDt);  // no crash, no more lines
    EXPECT_EQ(tw.world->log().lines().size(), 2u);
}

// ---------------------------------------------------------------- procedural pose

// World directions of the rig's limbs: where a limb's end points, where the head looks, the body's up.
struct Rig {
    // Borrowed from the test's world, so a Rig must not outlive it. Limbs are looked up by name on
    // each call and must exist.
    World* world;
    Quat rotation(const char* limb) const { return world->find(limb)->rotation(); }
    // A limb hangs along its own -y axis, so this is where its end points: y is -1 when it hangs
    // straight down, positive when it is raised above the horizontal, and z is positive when it
    // points forward.
    Vec3 tip(const char* limb) const { return rotation(limb) * Vec3(0, -1, 0); }
    Vec3 facing(const char* limb) const { return rotation(limb) * Vec3(0, 0, 1); }
    // For the body, a positive z here means that it leans forward, since an upright body gives (0,
    // 1, 0).
    Vec3 up(const char* limb) const { return rotation(limb) * Vec3(0, 1, 0); }
};

// Hero (animator) -> Model (pose) -> Body -> Head, arms; Model -> legs. Limbs hang along -y.
class Pose : public ::testing::Test {
protected:
    Pose() {
        // These clips carry only a length and perhaps a loop flag. The pose is chosen by the
        // clip's name, which here is the name of its state.
        tw.writeAsset("Resources/Animations/Rig.json", R"({"format": 1, "default": "Idle", "states": [
            {"name": "Idle", "clip": {"length": 2}}, {"name": "Run", "clip": {"length": 0.66}},
            {"name": "Jump", "clip": {"length": 1, "loop": false}}, {"name": "Stumble", "clip": {"length": 0.9, "loop": false}},
            {"name": "Dance", "clip": {"length": 1}}, {"name": "Defeat", "clip": {"length": 1, "loop": false}},
            {"name": "Thinking", "clip": {"length": 3}}]})");
        // The pose component sits on the Model child while the animator is on the parent. The arms
        // and the head are children of the body and so turn with it; the legs hang from the model
        // and do not.
        tw.writeAsset("Scenes/S.json", R"({"format": 1, "objects": [{"id": "hero", "name": "Hero",
            "components": [{"type": "Animator", "controller": "Animations/Rig"}],
            "children": [{"id": "model", "name": "Model",
              "components": [{"type": "ProceduralPose", "body": "#body", "head": "#head", "leftArm": "#la",
                              "rightArm": "#ra", "leftLeg": "#ll", "rightLeg": "#rl"}],
              "children": [
                {"id": "body", "name": "Body", "position": [0, 1, 0], "children": [
                  {"id": "head", "name": "Head", "position": [0, 0.6, 0]},
                  {"id": "la", "name": "LeftArm", "position": [-0.3, 0.5, 0]},
                  {"id": "ra", "name": "RightArm", "position": [0.3, 0.5, 0]}]},
                {"id": "ll", "name": "LeftLeg", "position": [-0.15, 1, 0]},
                {"id": "rl", "name": "RightLeg", "position": [0.15, 1, 0]}]}]}]})");
        EXPECT_TRUE(tw.world->loadSceneNow("S"));
        animator = tw.world->find("Hero")->getComponent<Animator>();
    }
    Vec3 tip(const char* limb) const { return Rig{tw.world.get()}.tip(limb); }

    TestWorld tw;
    Animator* animator = nullptr;
};

TEST_F(Pose, IdleArmsAndLegsHangDown) {
    tw.seconds(0.5, kDt);
    // A y below -0.9 leaves each limb about 25 degrees of sway from straight down.
    for (const char* limb : {"LeftArm", "RightArm", "LeftLeg", "RightLeg"}) EXPECT_LT(tip(limb).y, -0.9f) << limb;
    EXPECT_NEAR(tw.world->find("Body")->localPosition().y, 1.0f, 0.02f) << "breathing stays close to rest";
}

struct PoseCase {
    const char* state;
    float seconds;  // into the state, past the blend
    // Gets the whole rig, so a case can compare limbs with each other as well as with a limit.
    bool (*shows)(const Rig& rig);
    const char* what;
};

class PoseStates : public Pose, public ::testing::WithParamInterface<PoseCase> {};

// The state is played from the idle pose, and the checks are loose limits on direction rather than
// exact angles, so a pose may be tuned without breaking them as long as its shape stays
// recognizable.
TEST_P(PoseStates, ShowTheirShape) {
    animator->play(GetParam().state);
    tw.seconds(GetParam().seconds, kDt);
    EXPECT_TRUE(GetParam().shows(Rig{tw.world.get()})) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    States, PoseStates,
    ::testing::Values(
        PoseCase{"Run", 0.5f,
                 [](const Rig& r) {
                     // A product below zero means that the two limbs point to opposite sides,
                     // whichever of them is in front at that moment. The limit of -0.1 also asks
                     // for a real swing: 0.4 and -0.3 give -0.12 and pass, while 0.2 and -0.2 give
                     // -0.04 and fail.
                     return r.tip("LeftLeg").z * r.tip("RightLeg").z < -0.1f && r.up("Body").z > 0.1f &&
                            r.tip("LeftArm").z * r.tip("LeftLeg").z < 0;
                 },
                 "legs swing apart, each arm against its leg, body leans forward"},
        PoseCase{"Jump", 0.5f,
                 [](const Rig& r) {
                     // A y above 0.3 puts an arm at least about 17 degrees above the horizontal.
                     // Only the left leg is looked at.
                     return r.tip("LeftArm").y > 0.3f && r.tip("RightArm").y > 0.3f && r.tip("LeftLeg").z > 0.3f;
                 },
                 "arms up, legs tucked forward"},
        PoseCase{"Stumble", 0.45f,
                 [](const Rig& r) { return r.up("Body").z > 0.3f; },
                 "the body lurches forward half-way through"},
        PoseCase{"Dance", 0.5f,
                 [](const Rig& r) {
                     return r.tip("LeftArm").y > 0.3f && r.tip("RightArm").y > 0.3f;
                 },
                 "arms waving above the head"},
        PoseCase{"Defeat", 0.5f,
                 [](const Rig& r) {
                     // The direction in which the head looks must point downwards, the body must
                     // lean forward, and the arm must still hang nearly straight down.
                     return r.facing("Head").y < -0.3f && r.up("Body").z > 0.2f && r.tip("LeftArm").y < -0.8f;
                 },
                 "head down, slumped, arms hanging"},
        PoseCase{"Thinking", 0.5f,
                 [](const Rig& r) {
                     // The right arm starts at x = 0.3, so a negative x in its direction brings
                     // the hand in towards the middle of the body. Together with up and forward,
                     // that places it before the face.
                     const Vec3 hand = r.tip("RightArm");
                     return hand.y > 0.3f && hand.z > 0.3f && hand.x < 0 && r.tip("LeftArm").y < 0;
                 },
                 "right hand raised to the chin, the other arm low"}),
    [](const auto& c) { return std::string(c.param.state); });

TEST_F(Pose, NewStatesBlendInInsteadOfSnapping) {
    // Lets the idle pose settle first, so that the arm starts out hanging and its rise can be
    // measured.
    tw.seconds(0.5, kDt);
    animator->play("Jump");
    tw.frames(1, kDt);
    const float early = tip("LeftArm").y;
    EXPECT_GT(early, -0.99f) << "the arm has started to rise";
    EXPECT_LT(early, 0.0f) << "but is not up after one frame";
    tw.seconds(0.25, kDt);
    // After the first frame and another quarter second the blend has brought the arm well above
    // the horizontal.
    EXPECT_GT(tip("LeftArm").y, 0.6f);
}

TEST_F(Pose, ANameFromTheOverrideClipChoosesThePose) {
    auto set = std::make_shared<AnimatorOverride>();
    // The key says which state is replaced, and the name inside the clip says which pose is shown.
    // Here the Idle state gets a clip called Dance.
    set->clips["Idle"] = AnimationClip{"Dance", 1.0f, true, {}};
    animator->setOverride(set);
    // Idle is already the current state, so it is played again to enter it with the new clip.
    animator->play("Idle");
    tw.seconds(0.5, kDt);
    EXPECT_GT(tip("RightArm").y, 0.3f) << "the idle of this character is a dance";
}

} // namespace
} // namespace wr::test
