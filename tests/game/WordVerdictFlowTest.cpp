// The verdict on the spelling panel as the player sees it: the length rule, a valid word that
// sends the character on to its completer with the reward multiplied, a rejected word that ends
// the level with half the reward, and the hint.
#include "game/FinishLine.h"
#include "spelling/DictionaryChecker.h"
#include "spelling/SpellingComponents.h"
#include "tests/support/GameplayFixture.h"

namespace wr::test {
namespace {

// A finish line with three completers (for words of 1, 2 and 3+ letters), a resume point and
// confetti, and the run's dictionary.
const char* kFinishAndDictionary = R"(,
  {"id": "finish", "name": "Finish", "components": [{"type": "FinishLine",
     "LevelCompleterObjects": ["#lc1", "#lc2", "#lc3"], "PlayerTranform": "#resume", "ConfettiFountain": "#confettiFx"}]},
  {"id": "lc1", "name": "Completer1", "active": false}, {"id": "lc2", "name": "Completer2", "active": false},
  {"id": "lc3", "name": "Completer3", "active": false},
  {"id": "resume", "name": "Resume", "position": [0, 0, 90]},
  {"id": "confettiFx", "name": "ConfettiFx", "active": false},
  {"id": "dictionary", "name": "Dictionary", "components": [{"type": "DictionaryChecker"}]})";

class WordVerdictFlowTest : public GameplayTest {
protected:
    WordVerdictFlowTest() { registerSpellingComponents(tw.registry); }

    void SetUp() override {
        GameplayTest::SetUp();
        DictionaryChecker::Instance.reset();
        tw.writeAsset("Resources/Words_Dictionary.json",
                      R"({"List": [{"Word": "star", "Description": "a shining sky object"}, {"Word": "at", "Description": "in"}]})");
        load("", kFinishAndDictionary);
        gm().StartGame();
        gm().FinishLineFunc();
        tw.seconds(1.6);  // the spelling panel opens
        Constants::RewardCoinsOnLevelComplete = 31;
        ASSERT_TRUE(active("SpellingPanel"));
        obj("GamePlay").setActive(true);
    }

    void spell(const std::string& word) { obj("Word").getComponent<Text>()->text = word; }
};

TEST_F(WordVerdictFlowTest, AShortWordOnlyShowsTheMinimumLength) {
    spell("AT");
    gm().BtnCheckWord();
    EXPECT_EQ(text("Guess"), "MINIMUM LENGTH : 3");
    EXPECT_TRUE(active("SpellingPanel"));
    EXPECT_TRUE(Constants::StopRunning);
    EXPECT_EQ(Constants::RewardCoinsOnLevelComplete, 31);

    Constants::MinWordLength = 0;
    spell("A");
    gm().BtnCheckWord();
    EXPECT_EQ(text("Guess"), "TOO SHORT");
}

// Four letters, three completers: the last completer, the reward times three, half speed, and
// the complete panel in its good look once the character gets there.
TEST_F(WordVerdictFlowTest, AValidWordRunsTheCharacterOnToItsCompleter) {
    spell("STAR");
    const float speed = obj("Runner0").getComponent<PlayerHealthManager>()->PlayerRunningSpeed;
    gm().BtnCheckWord();
    EXPECT_FALSE(Constants::StopRunning);
    EXPECT_EQ(Constants::RewardCoinsOnLevelComplete, 93);
    EXPECT_EQ(text("RewardLabel"), "93+");
    EXPECT_FALSE(active("Completer1"));
    EXPECT_FALSE(active("Completer2"));
    EXPECT_TRUE(active("Completer3"));
    EXPECT_TRUE(active("ConfettiFx"));
    EXPECT_TRUE(active("DoubleReward"));
    EXPECT_FALSE(active("RetryComplete"));
    EXPECT_EQ(obj("CompleteBox").getComponent<Image>()->sprite, "Star");
    EXPECT_EQ(obj("Runner0").getComponent<PlayerHealthManager>()->PlayerRunningSpeed, speed / 2);
    EXPECT_NEAR(obj("Runner0").position().z, 90.0f, 1e-4f);
    EXPECT_EQ(state("Runner0"), "Run");
    EXPECT_FALSE(active("SpellingPanel"));
    EXPECT_FALSE(active("GamePlay"));
    EXPECT_EQ(logCount("MetrixAnalytics Is Not Initialized!!!!"), 2) << "started and completed right";
}

TEST_F(WordVerdictFlowTest, ARejectedWordEndsTheLevelWithHalfTheReward) {
    spell("RATS");
    gm().BtnCheckWord();
    EXPECT_TRUE(Constants::StopRunning);
    EXPECT_EQ(Constants::RewardCoinsOnLevelComplete, 15);
    EXPECT_FALSE(active("RewardLabel"));
    EXPECT_TRUE(active("RetryComplete"));
    EXPECT_FALSE(active("DoubleReward"));
    EXPECT_EQ(obj("CompleteBox").getComponent<Image>()->sprite, "Cross");
    EXPECT_EQ(state("Runner0"), "Defeat");
    EXPECT_FALSE(active("Completer3"));
    EXPECT_FALSE(active("LevelCompletePanel"));
    tw.seconds(1.1);
    EXPECT_TRUE(active("LevelCompletePanel")) << "after PanelDelay";
}

TEST_F(WordVerdictFlowTest, TheHintRevealsTheLevelWordLetterByLetter) {
    gm().WordToType = "star";
    for (int press = 0; press < 6; ++press) gm().BtnHint();
    EXPECT_EQ(text("HintLine"), "Hint: star");
    EXPECT_EQ(text("Word"), "Tap the letters") << "the hint never touches the word";
}

} // namespace
} // namespace wr::test
