// The triggers that end a run: finish line, level-state triggers and podium, entered through the
// physics by the selected character (or by something else that is not the player).
#include "game/LevelStateHandler.h"
#include "game/PodiumTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/GameplayFixture.h"

namespace wr::test {
namespace {

// Begins with a comma because it is appended to the scene's list of objects. The triggers are 1
// deep and 10 apart along z, so an object placed at one of them touches no other. The crate has a
// body and a collider, which lets it enter triggers, but it is not the player.
const std::string kTriggers = R"(,
  {"id": "finish", "name": "Finish", "position": [0, 0, 10],
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 1]}, {"type": "FinishLine"}]},
  {"id": "failTrigger", "name": "FailTrigger", "position": [0, 0, 20],
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 1]},
                  {"type": "LevelStateHandler", "ActionToPerform": 1}]},
  {"id": "completeTrigger", "name": "CompleteTrigger", "position": [0, 0, 30],
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 1]},
                  {"type": "LevelStateHandler", "ActionToPerform": 0}]},
  {"id": "podium", "name": "Podium", "position": [0, 0, 40],
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 1]},
                  {"type": "PodiumTrigger", "PlayerTransform": "#stand"}]},
  {"id": "stand", "name": "Stand", "position": [3, 0, 45]},
  {"id": "crate", "name": "Crate", "position": [0, 0, -20],
   "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider"}]})";

// Each way to end a run tries to play its own sound, and none is assigned, so these lines tell
// which ending took place and how often.
const std::string kLost = "Level Fail Sound Not Assigned in Gameplay Scene!!!!!";
const std::string kSpelling = "Spelling Panel Sound Not Assigned in Gameplay Scene!!!!!";
const std::string kCompleted = "Level Complete Sound Not Assigned in Gameplay Scene!!!!!";

class LevelTriggersTest : public GameplayTest {
protected:
    // The base set-up has to come first; after it every test begins with the run already started
    // and StopRunning false.
    void SetUp() override {
        GameplayTest::SetUp();
        load("", kTriggers);
        gm().StartGame();
    }
    // Moves an object to z and lets the physics see it.
    void moveTo(const std::string& name, float z) {
        // The object is placed there directly and does not travel, so going to z 40 does not set
        // off the triggers at 10, 20 and 30 on the way.
        obj(name).setPosition({0, 0, z});
        tw.frames(3);
    }
    // The finish line switches its collider off once the player has used it, so this tells whether
    // it can still fire.
    bool finishColliderOn() { return obj("Finish").getComponent<BoxCollider>()->enabled(); }
};

struct FinishCase {
    int minWordLength;
    int letters;
    bool spells;
};

class FinishLineTest : public LevelTriggersTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishLineTest, TooFewLettersLoseAndEnoughLettersSpell) {
    // Set after the scene has loaded and the run has started, so that neither step can overwrite
    // the two values.
    Constants::MinWordLength = GetParam().minWordLength;
    LetterPick::LetterCount = GetParam().letters;
    EXPECT_EQ(FinishLine::Instance.get(), obj("Finish").getComponent<FinishLine>());

    moveTo("Runner0", 10);
    // Exactly one of the two endings must occur; checking both counts also catches a finish that
    // spells and loses at once.
    EXPECT_EQ(logCount(kSpelling), GetParam().spells ? 1 : 0);
    EXPECT_EQ(logCount(kLost), GetParam().spells ? 0 : 1);
    EXPECT_TRUE(Constants::StopRunning);
    EXPECT_FALSE(finishColliderOn());
}

// Having exactly the minimum is enough: 3 letters of 3 spell, while 4 of 5 lose.
INSTANTIATE_TEST_SUITE_P(Letters, FinishLineTest,
                         ::testing::Values(FinishCase{3, 2, false}, FinishCase{3, 3, true}, FinishCase{3, 0, false},
                                           FinishCase{5, 4, false}, FinishCase{5, 5, true}));

TEST_F(LevelTriggersTest, TheFinishLineFiresOncePerLevel) {
    LetterPick::LetterCount = 3;
    moveTo("Runner0", 10);
    // Moving out and in again would be a second entry; the count stays at 1 because the collider
    // is off by then.
    moveTo("Runner0", 0);
    moveTo("Runner0", 10);
    EXPECT_EQ(logCount(kSpelling), 1);
    EXPECT_EQ(logCount(kLost), 0);
}

TEST_F(LevelTriggersTest, OnlyThePlayerSetsOffTheTriggers) {
    for (float z : {10.0f, 20.0f, 30.0f, 40.0f}) moveTo("Crate", z);
    EXPECT_FALSE(Constants::StopRunning);
    // The fail trigger deactivates a player who enters it, so the crate staying active shows that
    // it was ignored there.
    EXPECT_TRUE(active("Crate"));
    EXPECT_TRUE(finishColliderOn()) << "a stranger does not use up the finish line";
    EXPECT_EQ(logCount(kLost) + logCount(kSpelling) + logCount(kCompleted), 0);
    EXPECT_FALSE(CameraScript::Instance->StopFollow);

    // The finish line must still work for the player after the crate has been through it.
    LetterPick::LetterCount = 3;
    moveTo("Runner0", 10);
    EXPECT_EQ(logCount(kSpelling), 1);
}

TEST_F(LevelTriggersTest, LevelFailTriggerRemovesTheCharacterAndLoses) {
    moveTo("Runner0", 20);
    EXPECT_TRUE(Constants::StopRunning);
    // Besides the usual game over, this trigger takes the character out of the scene.
    EXPECT_FALSE(active("Runner0"));
    EXPECT_EQ(logCount(kLost), 1);
    EXPECT_TRUE(logged("Stop RunningTrue"));
}

TEST_F(LevelTriggersTest, LevelCompleteTriggerCompletesOnEveryEntry) {
    moveTo("Runner0", 30);
    EXPECT_TRUE(Constants::StopRunning);
    EXPECT_EQ(state("Runner0"), "Dance");
    // The character has to leave before it can enter again. Unlike the finish line, this trigger
    // is not used up, so the second entry completes the level once more.
    moveTo("Runner0", 0);
    moveTo("Runner0", 30);
    EXPECT_EQ(logCount(kCompleted), 2);
}

TEST_F(LevelTriggersTest, PodiumTriggerPlacesTheCharacterOnTheStand) {
    moveTo("Runner0", 40);
    // The target is the object named in PlayerTransform, at (3, 0, 45), not the podium itself at
    // (0, 0, 40).
    EXPECT_NEAR(glm::length(obj("Runner0").position() - Vec3(3, 0, 45)), 0.0f, 1e-5f);
    EXPECT_TRUE(CameraScript::Instance->StopFollow);
    EXPECT_FALSE(active("SlideArea"));
}

} // namespace
} // namespace wr::test
