// Routines wait scaled game seconds or a frame, and die with their component.
#include <gtest/gtest.h>

#include "tests/support/ProbeComponent.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Checks when a routine resumes and what ends it. Waiter's routine notes each step with the frame
// number, so tests can compare waits in seconds with exact frames of 1/60 s. A routine runs up to
// its first wait inside startRoutine, after which tw.frames moves it on, and routineCount shows
// whether the world still holds it.
class Waiter : public Component {
public:
    std::vector<std::string> steps;
    Routine Sequence(double first, double second) {
        steps.push_back("begin@" + std::to_string(world().time().frameCount));
        co_await WaitSeconds{first};
        steps.push_back("after-first@" + std::to_string(world().time().frameCount));
        co_await NextFrame{};
        steps.push_back("next-frame@" + std::to_string(world().time().frameCount));
        co_await WaitSeconds{second};
        steps.push_back("end@" + std::to_string(world().time().frameCount));
    }
    static void reflect(TypeBuilder<Waiter>&) {}
};

class Routines : public ::testing::Test {
protected:
    TestWorld tw{[](ComponentRegistry& r) { r.add<Waiter>(); }};
    // Sequence reads the frame count from world(), so the Waiter has to sit on an object of the
    // world before its routine starts.
    Waiter* make() {
        Object* o = tw.world->createObject("w");
        return o->addComponent<Waiter>();
    }
};

TEST_F(Routines, RunsAtOnceUntilItsFirstWaitThenResumesOnGameTime) {
    Waiter* w = make();
    tw.frames(1);  // frame 1
    w->startRoutine(w->Sequence(0.1, 0.05));
    ASSERT_EQ(w->steps, std::vector<std::string>{"begin@1"});
    tw.frames(5);  // frames 2..6: 5/60 s < 0.1 s
    EXPECT_EQ(w->steps.size(), 1u);
    tw.frames(1);  // frame 7: 6/60 s = 0.1 s
    EXPECT_EQ(w->steps.back(), "after-first@7");
    tw.frames(1);
    EXPECT_EQ(w->steps.back(), "next-frame@8");
    // The second wait begins in frame 8 and 0.05 s is 3 frames, so it ends in frame 11. The
    // finished routine then leaves the world's count.
    tw.frames(3);
    EXPECT_EQ(w->steps.back(), "end@11");
    EXPECT_EQ(tw.world->routineCount(), 0u);
}

TEST_F(Routines, WaitUsesScaledTime) {
    Waiter* w = make();
    tw.world->time().timeScale = 0.0f;
    w->startRoutine(w->Sequence(0.1, 0));
    tw.frames(60);
    EXPECT_EQ(w->steps.size(), 1u) << "with time frozen the wait never ends";
    tw.world->time().timeScale = 1.0f;
    // At normal scale 0.1 s takes 6 frames. The seventh may already bring the step after
    // NextFrame, hence a lower bound and not an exact count.
    tw.frames(7);
    EXPECT_GE(w->steps.size(), 2u);
}

struct KillCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the cases capture nothing.
    void (*kill)(World&, Waiter&);
};

class RoutineDeath : public Routines, public ::testing::WithParamInterface<KillCase> {};

TEST_P(RoutineDeath, NeverResumesAfterItsOwnerGoes) {
    Waiter* w = make();
    // Reads null once the Waiter has been destroyed, as happens in two of the cases. The raw
    // pointer must not be followed after that.
    const Ref<Waiter> alive = w->ref<Waiter>();
    w->startRoutine(w->Sequence(0.05, 0.05));
    GetParam().kill(*tw.world, *w);
    tw.frames(1);
    EXPECT_EQ(tw.world->routineCount(), 0u);
    tw.frames(30);
    if (alive) {
        // Only the step before the first wait may be there. The 30 frames are 0.5 s, ten times
        // that wait, so a surviving routine would have added more.
        EXPECT_EQ(alive->steps.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, RoutineDeath,
    ::testing::Values(KillCase{"destroyed", [](World& wd, Waiter& w) { wd.destroy(w.object()); }},
                      KillCase{"componentDestroyed", [](World& wd, Waiter& w) { wd.destroy(w); }},
                      KillCase{"deactivated", [](World&, Waiter& w) { w.object().setActive(false); }},
                      KillCase{"reactivated", [](World&, Waiter& w) {
                                   // The object is active again before the next frame, so the
                                   // deactivation itself has to end the routine; looking at the
                                   // flag once per frame would miss it.
                                   w.object().setActive(false);
                                   w.object().setActive(true);
                               }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Routines, SceneSwitchEndsRoutinesOfTheOldScene) {
    tw.writeAsset("Scenes/A.json", R"({"format": 1, "objects": [{"id": "w", "components": [{"type": "Waiter"}]}]})");
    tw.writeAsset("Scenes/B.json", R"({"format": 1, "objects": []})");
    ASSERT_TRUE(tw.world->loadSceneNow("A"));
    Waiter* w = tw.world->find("w")->getComponent<Waiter>();
    w->startRoutine(w->Sequence(1, 1));
    tw.world->loadScene("B");
    // The switch comes at the end of the first of these frames, long before the 1 s wait is over.
    // From then on w points to a destroyed component.
    tw.frames(120);
    EXPECT_EQ(tw.world->routineCount(), 0u);
}

} // namespace
} // namespace wr::test
