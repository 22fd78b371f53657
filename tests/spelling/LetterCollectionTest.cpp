// Letters from pickup to letter slot to word: the level's letter assigner, taking a letter, the
// letter buttons, the reset, and a slot freed by a hurdle.
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "spelling/LetterAssigner.h"
#include "spelling/LetterPick.h"
#include "tests/support/RunnerFixture.h"

namespace wr::test {
namespace {

// Pickup i at z = 5 (i + 1): its own trigger is OtherCollider, its model is ObjectToDisable.
std::string pickup(int i, bool withOtherCollider = true) {
    const std::string n = std::to_string(i);
    // The id p0 is what other objects refer to as #p0, while the tests look objects up by name,
    // such as Pickup0. Pickups 0 to 4 stand at z = 5, 10, 15, 20 and 25, and take() relies on that
    // spacing. Without the OtherCollider field everything else in the pickup stays the same.
    return R"({"id": "p)" + n + R"(", "name": "Pickup)" + n + R"(", "position": [0, 0.5, )" + std::to_string(5 * (i + 1)) +
           R"(], "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "LetterPick", "LidColor": [0.1, 0.2, 0.3, 1], "SpellLetter": "q", "SpellText": "#p)" + n + R"(label",
         "ObjectToDisable": "#p)" + n + R"(body")" + (withOtherCollider ? R"(, "OtherCollider": "#p)" + n + R"(")" : "") + R"(}],
      "children": [{"id": "p)" + n + R"(body", "name": "PickupBody)" + n + R"("},
                   {"id": "p)" + n + R"(label", "name": "PickupLabel)" + n + R"(", "components": [{"type": "Text", "text": "?"}]}]})";
}

// A slot starts hidden with an empty label and no click action, so whatever a test finds there was
// put there by taking a letter. The label is a child of the button and is hidden along with it.
std::string slot(int i) {
    const std::string n = std::to_string(i);
    return R"({"id": "b)" + n + R"(", "name": "Slot)" + n + R"(", "active": false, "components": [{"type": "Button"}],
      "children": [{"id": "t)" + n + R"(", "name": "SlotLabel)" + n + R"(", "components": [{"type": "Text"}]}]})";
}

// The arguments are pasted into the JSON unescaped, so a quote or a backslash in the text would
// break the scene.
std::string label(const std::string& id, const std::string& name, const std::string& text, bool active = true) {
    return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "Text", "text": ")" + text + R"("}]})";
}

// Returns a comma-separated list of objects, not a whole scene file. spellLetters is itself a JSON
// array and may be shorter than the list of five pickups. There are five pickups but four slots.
// The level is stored inactive so that a test decides when its LetterAssigner starts, and the
// runner waits at z = -10, clear of the first pickup at z = 5.
std::string spellingScene(const std::string& spellLetters, bool firstHasOtherCollider = true) {
    return R"({"id": "gm", "name": "GameManager", "components": [{"type": "GameManager", "SpellingBeeArea": {
        "SpellingText": "#word", "LetterButtons": ["#b0", "#b1", "#b2", "#b3"],
        "LetterText": ["#t0", "#t1", "#t2", "#t3"], "CollectedLetterText": "#collected",
        "DropLeterObject": "#drop", "SecondaryDropLeterObject": "#drop2", "ResetButton": "#reset"}}]},
      )" + slot(0) + "," + slot(1) + "," + slot(2) + "," + slot(3) + "," +
           label("word", "Word", "Tap the letters") + "," + label("collected", "Collected", "") + "," +
           label("drop", "Drop", "", false) + "," + label("drop2", "Drop2", "", false) + R"(,
      {"id": "reset", "name": "Reset", "active": false},
      {"id": "runner", "name": "Runner", "tag": "Player", "position": [0, 0.5, -10], "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider"}]},
      {"id": "level", "name": "Level", "active": false, "components": [{"type": "LetterAssigner",
        "SpellLetters": )" + spellLetters + R"(, "LetterPickers": ["#p0", "#p1", "#p2", "#p3", "#p4"], "Word": "arts"}],
       "children": [)" + pickup(0, firstHasOtherCollider) + "," + pickup(1) + "," + pickup(2) + "," + pickup(3) + "," +
           pickup(4) + "]}";
}

// Drives the real path of a letter: the runner's collider meets a pickup, the pickup fills the
// slot at LetterCount, and a tap on that slot places the letter. Tests call startLevel() first,
// then take() and the buttons in the order they want to check.
class LetterCollectionTest : public RunnerTestBase {
protected:
    void startLevel(const std::string& spellLetters = R"(["s", "m", "a", "r", "t"])", bool firstHasOtherCollider = true,
                    const std::string& more = "") {
        // Extra objects follow the level in the list, so `more` has to begin with a comma. The
        // level is shown only after the whole scene is loaded, and one frame then lets its
        // components start.
        load(spellingScene(spellLetters, firstHasOtherCollider) + more);
        obj("Level").setActive(true);
        tw.frames(1);
    }
    // The runner passes through pickup i and steps away again, in frames of one physics step.
    void take(int i) {
        // A frame as long as the physics step makes the runner's stay at the pickup last for a
        // step, so the contact is seen before it is moved away.
        const float step = tw.world->time().fixedDeltaTime;
        // The runner is set down at the pickup instead of travelling to it, so pickups on the way
        // are not touched: take(2) alone fills slot 0 with the letter of pickup 2.
        obj("Runner").setPosition({0, 0.5f, 5.0f * static_cast<float>(i + 1)});
        tw.frames(1, step);
        // Going back to the start ends the contact, so the next take() begins with the runner
        // clear of the pickups.
        obj("Runner").setPosition({0, 0.5f, -10});
        tw.frames(1, step);
    }
    Button& button(int i) { return comp<Button>("Slot" + std::to_string(i)); }
    bool shown(int i) { return obj("Slot" + std::to_string(i)).activeSelf(); }
    std::string slotText(int i) { return comp<Text>("SlotLabel" + std::to_string(i)).text; }
    std::string text(const std::string& name) { return comp<Text>(name).text; }
};

TEST_F(LetterCollectionTest, TheAssignerResetsTheCountHandsOutTheLettersAndTheHintWord) {
    // Stands for a count left by an earlier level. Without the reset the next letter would go to
    // slot 7, and the scene has slots 0 to 3.
    LetterPick::LetterCount = 7;
    startLevel();
    EXPECT_EQ(LetterPick::LetterCount, 0);
    const char* shownLetters[] = {"S", "M", "A", "R", "T"};
    const char stored[] = {'s', 'm', 'a', 'r', 't'};
    for (int i = 0; i < 5; ++i) {
        // The label shows the letter in upper case while the pickup keeps the lower-case one it
        // was given.
        EXPECT_EQ(text("PickupLabel" + std::to_string(i)), shownLetters[i]);
        EXPECT_EQ(comp<LetterPick>("Pickup" + std::to_string(i)).SpellLetter, stored[i]);
    }
    EXPECT_EQ(GameManager::Instance->WordToType, "arts");
}

TEST_F(LetterCollectionTest, PickupsBeyondTheLettersKeepTheirEditorLetter) {
    // Two letters for five pickups: pickups 0 and 1 get x and y, and pickup 2 keeps the q and the
    // question mark written in the scene.
    startLevel(R"(["x", "y"])");
    EXPECT_EQ(text("PickupLabel1"), "Y");
    EXPECT_EQ(comp<LetterPick>("Pickup2").SpellLetter, 'q');
    EXPECT_EQ(text("PickupLabel2"), "?");
    take(2);
    EXPECT_EQ(slotText(0), "Q") << "taken and shown in upper case";
}

TEST_F(LetterCollectionTest, TakingLettersFillsTheSlotsInOrder) {
    startLevel();
    take(0);
    take(1);
    take(2);
    EXPECT_EQ(LetterPick::LetterCount, 3);
    EXPECT_TRUE(shown(0) && shown(1) && shown(2));
    EXPECT_FALSE(shown(3));
    EXPECT_EQ(slotText(0), "S");
    EXPECT_EQ(slotText(1), "M");
    EXPECT_EQ(slotText(2), "A");
    EXPECT_EQ(text("Collected"), "SMA");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // ParseLetter holds the slot the letter went into, which is the count before the letter
        // was added: 0, 1 and 2 here.
        EXPECT_EQ(comp<LetterPick>("Pickup" + n).ParseLetter, i);
        EXPECT_FALSE(obj("PickupBody" + n).activeSelf());
        // With its collider off and its model hidden, a taken pickup cannot be run into a second
        // time.
        EXPECT_FALSE(comp<Collider>("Pickup" + n).enabled());
        EXPECT_EQ(button(i).onClick.listenerCount(), 1u);
    }
    // The missing-sound line marks the moment the sound would play, so three lines mean that each
    // of the three letters asked for it once.
    EXPECT_EQ(logCount("Letter Pick Sound Not Assigned in T Scene!!!!!"), 3);
    EXPECT_EQ(logCount("No OtherCollider Found"), 0);
}

TEST_F(LetterCollectionTest, OnlyThePlayerTakesALetter) {
    startLevel();
    // Body, collider and path stay as in the other tests, so the tag alone decides that nothing is
    // taken.
    obj("Runner").tag = "Untagged";
    take(0);
    EXPECT_EQ(LetterPick::LetterCount, 0);
    EXPECT_TRUE(obj("PickupBody0").activeSelf());
    EXPECT_EQ(text("Collected"), "");
}

// The missing reference costs one log line and nothing else: the count, the collected line and the
// hidden model are as for a complete pickup.
TEST_F(LetterCollectionTest, APickupWithoutOtherColliderIsReportedAndStillTaken) {
    startLevel(R"(["s", "m", "a", "r", "t"])", false);
    take(0);
    EXPECT_EQ(logCount("No OtherCollider Found"), 1);
    EXPECT_EQ(LetterPick::LetterCount, 1);
    EXPECT_EQ(text("Collected"), "S");
    EXPECT_FALSE(obj("PickupBody0").activeSelf());
}

TEST_F(LetterCollectionTest, TappedLettersBuildTheWordInTapOrder) {
    startLevel();
    take(0);
    take(1);
    take(2);
    button(2).click();
    EXPECT_EQ(text("Word"), "A") << "the first placement replaces the prompt";
    // The button starts hidden in the scene, so it is the first tap that shows it.
    EXPECT_TRUE(obj("Reset").activeSelf());
    button(0).click();
    EXPECT_EQ(text("Word"), "AS");
    EXPECT_FALSE(shown(2));
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(logCount("Button Sound Not Assigned in T Scene!!!!!"), 2);
}

TEST_F(LetterCollectionTest, ResetGivesEveryLetterBackAndLaterTapsStartFromEmpty) {
    startLevel();
    take(0);
    take(1);
    take(2);
    button(0).click();
    button(1).click();
    // Called directly, because the Reset object in this scene has no Button component to click.
    GameManager::Instance->BtnResetWord();
    EXPECT_TRUE(shown(0) && shown(1) && shown(2));
    EXPECT_EQ(text("Word"), "");
    EXPECT_FALSE(obj("Reset").activeSelf());

    // Slot 1 still has the action from its pickup, so a tap after the reset places M again without
    // a new pickup.
    button(1).click();
    EXPECT_EQ(text("Word"), "M") << "each button places its letter again";
    EXPECT_TRUE(obj("Reset").activeSelf());
    GameManager::Instance->BtnResetWord();
    EXPECT_EQ(text("Word"), "") << "not back to the prompt";
}

TEST_F(LetterCollectionTest, ASlotFreedByAHurdleTakesTheNextLetterWithOnlyItsOwnAction) {
    startLevel();
    take(0);
    take(1);
    take(2);
    GameManager::Instance->UpdatePlayerHealth(nullptr);
    // The rest of the test depends on slot 2 being the next one, so a wrong count ends it here.
    ASSERT_EQ(LetterPick::LetterCount, 2);
    EXPECT_FALSE(shown(2));
    EXPECT_EQ(text("Collected"), "SM");

    take(3);
    EXPECT_EQ(LetterPick::LetterCount, 3);
    EXPECT_EQ(comp<LetterPick>("Pickup3").ParseLetter, 2);
    EXPECT_EQ(slotText(2), "R");
    EXPECT_EQ(text("Collected"), "SMR");
    // If the action for the lost A were still there, one tap would place both letters. One
    // listener and the word R show that the slot was emptied before R moved in.
    EXPECT_EQ(button(2).onClick.listenerCount(), 1u);
    button(2).click();
    EXPECT_EQ(text("Word"), "R");
}

TEST_F(LetterCollectionTest, ATakenLetterBurstsInTheLidColourAtThePickup) {
    // The effect has to exist as an asset before the scene loads, because the particle handler's
    // field refers to it by path.
    tw.writeAsset("Resources/Effects/Burst.json",
                  R"({"format": 1, "objects": [{"id": "e", "name": "Burst", "components": [{"type": "ParticleSystem"}]}]})");
    startLevel(R"(["s", "m", "a", "r", "t"])", true,
               R"(, {"id": "fx", "name": "Particles", "components": [{"type": "ParticlesHandler",
                   "LetterPickParticles": "@Effects/Burst"}]})");
    tw.seconds(0.4);
    take(1);
    ParticleSystem& burst = *ParticlesHandler::Instance->LetterPickParticles;
    EXPECT_TRUE(burst.object().activeSelf());
    // Pickup 1 is at z = 10 and the runner is back at z = -10 by now, so the match shows that the
    // burst stays at the pickup and does not follow the runner.
    EXPECT_EQ(burst.object().position(), obj("Pickup1").position());
    // The colour is the LidColor that pickup() writes into each pickup.
    EXPECT_EQ(burst.startColor, (Color{0.1f, 0.2f, 0.3f, 1}));
}

} // namespace
} // namespace wr::test
