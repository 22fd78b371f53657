// The word from the letter buttons, the reset, and the letters lost to hurdles.
#include "platform/anim/Animator.h"
#include "platform/services/CountingVibration.h"
#include "platform/ui/Button.h"
#include "tests/support/GameplayFixture.h"

namespace wr::test {
namespace {

// Fills the slots directly instead of running into pickups, so the word, reset and hurdle rules
// are tested without physics. The scene is the base gameplay scene plus a hurdle that carries only
// an Animator, which is what UpdatePlayerHealth() takes.
class GameManagerLettersTest : public GameplayTest {
protected:
    // The base SetUp() has to run first, as it writes the animation controller that the hurdle
    // names. The extra object starts with a comma because load() pastes it behind the last object
    // of the scene.
    void SetUp() override {
        GameplayTest::SetUp();
        load("", R"(, {"id": "hurdle", "name": "Hurdle", "components": [{"type": "Animator", "controller": "Animations/Runner"}]})");
    }

    Button& button(int i) { return *obj("Button" + std::to_string(i)).getComponent<Button>(); }

    // The letters as the pickups leave them: slot i shown with its letter and one click action.
    void takeLetters(const std::string& letters) {
        // Slots fill from the current count upwards, so a second call goes on where the first
        // stopped. The scene has slots 0 to 2, so three letters is the limit.
        for (char c : letters) {
            const int n = LetterPick::LetterCount;
            button(n).object().setActive(true);
            // c and n are captured by value, because both are gone by the time the click comes.
            // The action passes the letter as given, in lower case, while the label shows it in
            // upper case.
            button(n).onClick.addListener([this, c, n] { gm().PlaceCharacter(c, n); });
            obj("Label" + std::to_string(n)).getComponent<Text>()->text = std::string(1, static_cast<char>(std::toupper(c)));
            obj("Collected").getComponent<Text>()->text += static_cast<char>(std::toupper(c));
            LetterPick::LetterCount = n + 1;
        }
    }
};

// The order of placing decides the word, not the order of the slots: slot 2 and then slot 0 of s,
// m, a give AS.
TEST_F(GameManagerLettersTest, TappedLettersBuildTheWordInUpperCase) {
    takeLetters("sma");
    gm().PlaceCharacter('a', 2);
    EXPECT_EQ(text("Word"), "A") << "the first letter replaces the prompt";
    gm().PlaceCharacter('s', 0);
    EXPECT_EQ(text("Word"), "AS");
    EXPECT_FALSE(active("Button2"));
    EXPECT_FALSE(active("Button0"));
    EXPECT_TRUE(active("Button1"));
}

// The keyboard does what fingers do: a letter presses the first offered button showing it, and
// Backspace takes the last placed letter back; with the panel closed, neither does anything.
TEST_F(GameManagerLettersTest, TypingPlacesOfferedLettersAndBackspaceTakesTheLastBack) {
    // Slots 0, 1 and 2 hold S, A and S, so the two S presses use slots 0 and 2 and the A uses slot
    // 1. Taking back runs the other way: slot 1, then 2, then 0.
    takeLetters("sas");
    EXPECT_FALSE(gm().typeLetter('s')) << "panel still closed";
    obj("SpellingPanel").setActive(true);
    EXPECT_TRUE(gm().typeLetter('s'));
    EXPECT_TRUE(gm().typeLetter('S'));
    EXPECT_FALSE(gm().typeLetter('s')) << "both S are used";
    EXPECT_FALSE(gm().typeLetter('x'));
    EXPECT_TRUE(gm().typeLetter('a'));
    EXPECT_EQ(text("Word"), "SSA");
    EXPECT_FALSE(active("Button0"));
    EXPECT_FALSE(active("Button1"));
    EXPECT_FALSE(active("Button2"));

    // The scene starts with this button hidden. Showing it here makes the later check prove that
    // taking back the last letter hides it.
    obj("ResetButton").setActive(true);
    EXPECT_TRUE(gm().takeBackLetter());
    EXPECT_EQ(text("Word"), "SS");
    EXPECT_TRUE(active("Button1"));
    EXPECT_TRUE(gm().takeBackLetter());
    EXPECT_TRUE(active("Button2")) << "the second S was placed from slot 2";
    EXPECT_TRUE(active("ResetButton"));
    EXPECT_TRUE(gm().takeBackLetter());
    EXPECT_EQ(text("Word"), "");
    EXPECT_FALSE(active("ResetButton")) << "nothing left to reset";
    EXPECT_FALSE(gm().takeBackLetter());

    gm().typeLetter('a');
    gm().BtnResetWord();
    EXPECT_FALSE(gm().takeBackLetter()) << "a reset leaves nothing to take back";
}

TEST_F(GameManagerLettersTest, ResetGivesTheHeldLettersBackAndEmptiesTheWord) {
    takeLetters("sma");
    gm().PlaceCharacter('s', 0);
    gm().PlaceCharacter('m', 1);
    obj("ResetButton").setActive(true);

    gm().BtnResetWord();
    EXPECT_EQ(text("Word"), "") << "empty, not the prompt again";
    EXPECT_FALSE(active("ResetButton"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(active("Button" + std::to_string(i))) << i;
        EXPECT_EQ(button(i).onClick.listenerCount(), 1u) << "the click action stays";
    }
    // Runs the action added by takeLetters(), which places a from slot 2, to show that it outlives
    // the reset.
    button(2).onClick.invoke();
    EXPECT_EQ(text("Word"), "A");
}

TEST_F(GameManagerLettersTest, ResetDoesNotBringBackALetterLostToAHurdle) {
    gm().StartGame();
    takeLetters("sma");
    // The hit costs the A in slot 2 before the reset runs, so the reset may offer slots 0 and 1
    // but not slot 2.
    gm().UpdatePlayerHealth(nullptr);
    gm().BtnResetWord();
    EXPECT_TRUE(active("Button1"));
    EXPECT_FALSE(active("Button2"));
}

TEST_F(GameManagerLettersTest, AHurdleTakesTheNewestLetter) {
    gm().StartGame();
    takeLetters("sma");

    gm().UpdatePlayerHealth(obj("Hurdle").getComponent<Animator>());
    // The count goes from 3 to 2, and 2 is also the index of the emptied slot. Its label, its
    // click action and its letter in the collected line all go with it.
    EXPECT_EQ(LetterPick::LetterCount, 2);
    EXPECT_EQ(text("Label2"), "");
    EXPECT_FALSE(active("Button2"));
    EXPECT_EQ(button(2).onClick.listenerCount(), 0u);
    EXPECT_EQ(text("Label1"), "M");
    EXPECT_TRUE(active("Button1"));
    EXPECT_EQ(text("Collected"), "SM");
    EXPECT_TRUE(active("Drop"));
    EXPECT_EQ(text("Drop"), "A");
    EXPECT_FALSE(active("Drop2"));
    EXPECT_TRUE(Constants::IsStumbling);
    EXPECT_EQ(state("Runner0"), "Stumble");
    // While a letter pays for the hit the hurdle's animator stays on; a hit without letters turns
    // it off.
    EXPECT_TRUE(obj("Hurdle").getComponent<Animator>()->enabled());
    auto* vibration = dynamic_cast<CountingVibration*>(&tw.world->vibration());
    ASSERT_NE(vibration, nullptr);
    EXPECT_EQ(vibration->count(), 1);
    EXPECT_EQ(vibration->lastMilliseconds(), 100);
    EXPECT_FALSE(logged("Stop RunningTrue"));
}

TEST_F(GameManagerLettersTest, TwoQuickHitsShowBothLostLetters) {
    gm().StartGame();
    takeLetters("sma");
    // No frame runs between the two hits, so the second comes while the first drop is still
    // showing. The count goes 3, 2, 1, and both drop labels end with M, the letter of the second
    // hit.
    gm().UpdatePlayerHealth(nullptr);
    gm().UpdatePlayerHealth(nullptr);
    EXPECT_EQ(LetterPick::LetterCount, 1);
    EXPECT_EQ(text("Drop"), "M");
    EXPECT_TRUE(active("Drop2"));
    EXPECT_EQ(text("Drop2"), "M");
    EXPECT_EQ(text("Collected"), "S");
    EXPECT_FALSE(active("Button1"));
}

TEST_F(GameManagerLettersTest, AHitWithoutLettersFreezesTheHurdleAndLosesTheLevel) {
    gm().StartGame();
    Animator* hurdle = obj("Hurdle").getComponent<Animator>();

    gm().UpdatePlayerHealth(hurdle);
    EXPECT_FALSE(hurdle->enabled());
    // With nothing to lose the count stays at 0 and does not go negative.
    EXPECT_EQ(LetterPick::LetterCount, 0);
    EXPECT_TRUE(Constants::StopRunning);
    EXPECT_TRUE(logged("Stop RunningTrue"));
    EXPECT_EQ(state("Runner0"), "Defeat") << "the game-over path follows the stumble";
    // The scene sets PanelDelay to 1.0, so 1.1 s of frames runs just past it.
    tw.seconds(1.1);
    EXPECT_TRUE(active("LevelFailPanel"));
}

} // namespace
} // namespace wr::test
