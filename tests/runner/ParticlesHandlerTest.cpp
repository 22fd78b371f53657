// The particle pool: one inactive copy of each effect, prepared 0.3 s after the scene starts,
// moved and switched on by each play request.
#include "platform/render/ParticleSystem.h"
#include "runner/ParticlesHandler.h"
#include "tests/support/RunnerFixture.h"

namespace wr::test {
namespace {

// The 45 degree turn is there so that playing an effect has something to undo. With an unturned
// template, the check that the copy ends up at the identity rotation would pass without any reset.
std::string effect(const std::string& name) {
    return R"({"format": 1, "objects": [{"id": "e", "name": ")" + name + R"(", "rotation": [0, 45, 0],
        "components": [{"type": "ParticleSystem"}]}]})";
}

class ParticlesHandlerTest : public RunnerTestBase {
protected:
    void SetUp() override {
        RunnerTestBase::SetUp();
        tw.writeAsset("Resources/Effects/Burst.json", effect("Burst"));
        tw.writeAsset("Resources/Effects/Confetti.json", effect("Confetti"));
        tw.writeAsset("Resources/Effects/Blast.json", effect("Blast"));
    }
    // The fields are replaced as a whole, which lets a test leave one template out. The handler
    // stands at z = 50 so that a copy parented to it can be told from one left at the world
    // origin.
    void loadHandler(const std::string& fields = R"("LetterPickParticles": "@Effects/Burst",
            "ConfettiFX": "@Effects/Confetti", "BlastParticles": "@Effects/Blast")") {
        load(R"({"id": "fx", "name": "Particles", "position": [0, 0, 50], "components": [{"type": "ParticlesHandler", )" +
             fields + "}]}");
    }
    ParticlesHandler& handler() { return comp<ParticlesHandler>("Particles"); }
};

TEST_F(ParticlesHandlerTest, ThePoolIsPreparedInactiveUnderTheHandlerAfterAThirdOfASecond) {
    loadHandler();
    tw.seconds(0.25);
    // The instance is published only when the pool has been prepared, so callers in the first 0.3
    // s find null and must allow for it. The two waits add up to 0.35 s and so straddle that
    // moment.
    EXPECT_EQ(ParticlesHandler::Instance.get(), nullptr);
    EXPECT_EQ(obj("Particles").childCount(), 0u);

    tw.seconds(0.1);
    ASSERT_EQ(ParticlesHandler::Instance.get(), &handler());
    Object& fx = obj("Particles");
    ASSERT_EQ(fx.childCount(), 3u);
    // The copies are created in the order letter, confetti, blast. The letter field holds the
    // particle system itself, so it is compared through its object; the other two fields hold
    // objects.
    EXPECT_EQ(&handler().LetterPickParticles->object(), fx.child(0));
    EXPECT_EQ(handler().ConfettiFX.get(), fx.child(1));
    EXPECT_EQ(handler().BlastParticles.get(), fx.child(2));
    for (const auto& copy : fx.children()) {
        EXPECT_FALSE(copy->activeSelf()) << copy->name;
        EXPECT_EQ(copy->position(), Vec3(0, 0, 50)) << "the copy keeps the template's local placement";
    }
}

TEST_F(ParticlesHandlerTest, TheWaitRunsOnScaledTime) {
    loadHandler();
    // At scale 0 a whole second adds nothing to the wait, though it is more than three times as
    // long as needed. After the scale returns to 1, the full 0.3 s still has to pass.
    tw.world->time().timeScale = 0;
    tw.seconds(1);
    EXPECT_EQ(ParticlesHandler::Instance.get(), nullptr);
    tw.world->time().timeScale = 1;
    tw.seconds(0.35);
    EXPECT_NE(ParticlesHandler::Instance.get(), nullptr);
}

struct MissingCase {
    const char* name;
    const char* fields;
    const char* line;
    // Asks for the very effect that the row leaves out. The lambdas capture nothing, so they
    // convert to plain function pointers; one with a capture would not compile here.
    void (*play)(ParticlesHandler&);
};

class MissingEffectTest : public ParticlesHandlerTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingEffectTest, AMissingTemplateIsReportedAndTheOthersArePrepared) {
    const MissingCase& c = GetParam();
    loadHandler(c.fields);
    tw.seconds(0.35);
    ASSERT_NE(ParticlesHandler::Instance.get(), nullptr);
    // The first report comes from preparing the pool, before anything is played. The request below
    // adds the second, so a missing template must be survived at both points.
    EXPECT_EQ(logCount(c.line), 1);
    EXPECT_EQ(obj("Particles").childCount(), 2u);
    c.play(handler());
    EXPECT_EQ(logCount(c.line), 2) << "every request for it is reported";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingEffectTest,
    ::testing::Values(
        MissingCase{"Letter", R"("ConfettiFX": "@Effects/Confetti", "BlastParticles": "@Effects/Blast")",
                    "Letter Particles Not Assigned",
                    [](ParticlesHandler& h) { h.PlayLetterPickParticles({0, 0, 0}, {1, 0, 0, 1}); }},
        MissingCase{"Confetti", R"("LetterPickParticles": "@Effects/Burst", "BlastParticles": "@Effects/Blast")",
                    "Confetti Particles Not Assigned", [](ParticlesHandler& h) { h.PlayLevelCompleteParticles({0, 0, 0}); }},
        MissingCase{"Blast", R"("LetterPickParticles": "@Effects/Burst", "ConfettiFX": "@Effects/Confetti")",
                    "Blast Particles Not Assigned", [](ParticlesHandler& h) { h.PlayBlastParticles({0, 0, 0}); }}),
    CaseName());

TEST_F(ParticlesHandlerTest, PlayingMovesTheCopyUnturnedAndSwitchesItOn) {
    loadHandler();
    tw.seconds(0.35);
    handler().PlayLevelCompleteParticles({1, 2, 3});
    handler().PlayBlastParticles({4, 5, 6});
    Object& confetti = *handler().ConfettiFX;
    Object& blast = *handler().BlastParticles;
    EXPECT_TRUE(confetti.activeSelf());
    EXPECT_EQ(confetti.position(), Vec3(1, 2, 3));
    EXPECT_EQ(confetti.rotation(), identityRotation());
    EXPECT_TRUE(blast.activeSelf());
    EXPECT_EQ(blast.position(), Vec3(4, 5, 6));
    EXPECT_TRUE(blast.getComponent<ParticleSystem>()->isPlaying());
    // Each request touches its own copy only: playing the confetti and the blast leaves the letter
    // burst switched off.
    EXPECT_FALSE(handler().LetterPickParticles->object().activeSelf());
}

TEST_F(ParticlesHandlerTest, ASecondLetterMovesAndRecoloursTheRunningBurstWithoutRestartingIt) {
    loadHandler();
    tw.seconds(0.35);
    handler().PlayLetterPickParticles({0, 1, 10}, {1, 0, 0, 1});
    ParticleSystem& burst = *handler().LetterPickParticles;
    EXPECT_EQ(burst.startColor, (Color{1, 0, 0, 1}));
    // Lets the burst run for a while, so that a restart could be noticed: its clock would fall
    // back below the value stored here.
    tw.frames(10);
    const float played = burst.time();
    ASSERT_GT(played, 0.0f);

    handler().PlayLetterPickParticles({2, 1, 20}, {0, 0, 1, 1});

    EXPECT_EQ(burst.object().position(), Vec3(2, 1, 20));
    EXPECT_EQ(burst.startColor, (Color{0, 0, 1, 1}));
    // No frame runs between the second request and this check, so an equal time is a valid result
    // and a strict comparison would fail.
    EXPECT_GE(burst.time(), played);
    EXPECT_TRUE(burst.isPlaying());
    EXPECT_EQ(obj("Particles").childCount(), 3u) << "no effect is made at play time";
}

} // namespace
} // namespace wr::test
