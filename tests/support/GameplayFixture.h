/*
 * Builds scenes, level templates and animations as JSON text, writes them as assets into a test
 * world and lets tests find the loaded objects by name. The order matters: the constructor
 * registers the components, SetUp() clears the shared state and writes the assets that stay the
 * same, and the test then calls load(), which writes the gameplay scene and runs its first frame.
 * Inside the JSON, objects refer to each other by id, while the test helpers use names, so a
 * change to either has to be followed on its own side. The shared state is cleared again after
 * each test.
 */
#pragma once
// A small gameplay scene for the game manager's tests: the game manager with its cameras and
// panels, a level loader, three characters under the holder (prices 0, 0, 500, two free), the
// character panel's widgets, a slide area, the follow camera, the
// particle pool (confetti only), a sound manager with
// no sources (so every sound it is asked for shows as its "not assigned" log line), six level
// templates and a loading scene that loads the gameplay scene back.
#include <gtest/gtest.h>

#include <string>

#include "audio/SoundComponents.h"
#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "game/GameComponents.h"
#include "game/FinishLine.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/TimeManager.h"
#include "platform/world/World.h"
#include "runner/CameraScript.h"
#include "runner/ParticlesHandler.h"
#include "runner/PlayerHealthManager.h"
#include "runner/RunnerComponents.h"
#include "runner/SlideArea.h"
#include "spelling/LetterPick.h"
#include "core/SharedState.h"
#include "tests/support/TestWorld.h"

namespace wr::test {

// Handed to TestWorld as its registration function, so that the scenes below can name these
// components by type.
inline void registerGameplayComponents(ComponentRegistry& r) {
    registerFlowComponents(r);
    registerSoundComponents(r);
    registerRunnerComponents(r);
}

// The states carry just a name and a clip length, since tests compare the name of the current
// state. Idle is the state a character starts in.
inline const char* kRunnerAnimations = R"({"format": 1, "default": "Idle", "states": [
    {"name": "Idle", "clip": {"length": 1}}, {"name": "Run", "clip": {"length": 1}},
    {"name": "Thinking", "clip": {"length": 1}}, {"name": "Dance", "clip": {"length": 1}},
    {"name": "Defeat", "clip": {"length": 1}}, {"name": "Stumble", "clip": {"length": 1}}]})";

// A character model: tagged Player, kinematic body, its animator and its runner component
// (which steers only by touch, so it stays idle in these tests).
inline std::string character(int i) {
    const std::string n = std::to_string(i);
    // With speed 0 and a kinematic body without gravity, a character stays where the scene puts
    // it. RayPoint refers back to the character's own object, so no extra child is needed.
    return R"({"id": "c)" + n + R"(", "name": "Runner)" + n + R"(", "tag": "Player", "components": [
        {"type": "Animator", "controller": "Animations/Runner"},
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "BoxCollider", "size": [1, 2, 1]},
        {"type": "PlayerHealthManager", "PlayerRunningSpeed": 0, "CanSlide": true, "RayPoint": "#c)" + n + R"("}]})";
}

// Letter slot i: a hidden button "Button<i>" with its label "Label<i>".
inline std::string letterSlot(int i) {
    const std::string n = std::to_string(i);
    // The ids b0 and t0 are what the game manager's LetterButtons and LetterText lists refer to; a
    // further slot needs an entry at the same position in both lists. The label is a child, so
    // hiding the button hides it too.
    return R"({"id": "b)" + n + R"(", "name": "Button)" + n + R"(", "active": false, "components": [{"type": "Button"}],
        "children": [{"id": "t)" + n + R"(", "name": "Label)" + n + R"(", "components": [{"type": "Text"}]}]})";
}

// `levelManagerFields` and `extraObjects` are pasted into the JSON (each starting with a comma).
inline std::string gameplayScene(const std::string& levelManagerFields = "", const std::string& extraObjects = "") {
    // A reference such as #word names an object by id, and one such as #hint:Text also names a
    // component on it. levelManagerFields lands inside the LevelManager component and extraObjects
    // behind the last object; the leading comma belongs to the argument so that an empty one
    // leaves valid JSON. The word, the reset button and the slots are children of the inactive
    // spelling panel. Character 2, at 500, is the only one with a price above zero.
    return R"({"format": 1, "objects": [
  {"id": "gm", "name": "GameManager", "components": [{"type": "GameManager", "PanelDelay": 1.0,
     "SpellingBeeArea": {"SpellingPanel": "#spelling", "SpellingText": "#word", "GuessResultText": "#guess",
        "LetterButtons": ["#b0", "#b1", "#b2"], "LetterText": ["#t0", "#t1", "#t2"],
        "CollectedLetterText": "#collected", "DropLeterObject": "#drop", "SecondaryDropLeterObject": "#drop2",
        "ResetButton": "#reset"},
     "MainMenuCamera": "#menuCam", "GameplayCamera": "#playCam",
     "CharacterSelectionPanel": "#charPanel", "MainMenuPanel": "#menu", "GamePlay": "#hud",
     "PausePanel": "#pause", "LevelCompletePanel": "#complete", "LevelFailPanel": "#fail",
     "LevelManagerObject": "#levels:LevelManager", "CharacterHolder": "#holder",
     "NumberOfFreeCharacters": 2, "CharacterCoinsPrice": [0, 0, 500],
     "CharacterSelectionText": "#selected", "CoinsPriceText": "#price",
     "BuyButton": "#buy", "CharacterLockObject": "#lock", "PriceBG": "#priceBg",
     "RewardText": "#reward:Text", "RetryBtn_CompletePanel": "#retryComplete", "Get2xBtn": "#double",
     "LevelCompleteBox": "#box:Image", "FailPanel": "Cross", "CompletePanel": "Star", "HintText": "#hint:Text",
     "CoinsPurchasePanel": "#coinsPanel", "PurchaeCharacterPopUp": "#lockedPopUp",
     "PurchaseParticleEffect": "#purchaseFx:ParticleSystem"}]},
  {"id": "levels", "name": "Levels", "components": [{"type": "LevelManager",
     "LevelTextHeader": "#header", "InstructionsText": "#instructions")" +
           levelManagerFields + R"(}]},
  {"id": "menuCam", "name": "MenuCamera"},
  {"id": "playCam", "name": "GameplayCamera", "active": false},
  {"id": "menu", "name": "MainMenuPanel"},
  {"id": "charPanel", "name": "CharacterPanel", "active": false},
  {"id": "hud", "name": "GamePlay", "active": false},
  {"id": "pause", "name": "PausePanel", "active": false},
  {"id": "complete", "name": "LevelCompletePanel", "active": false},
  {"id": "fail", "name": "LevelFailPanel", "active": false},
  {"id": "spelling", "name": "SpellingPanel", "active": false, "children": [
     {"id": "word", "name": "Word", "components": [{"type": "Text", "text": "Tap the letters"}]},
     {"id": "guess", "name": "Guess", "components": [{"type": "Text"}]},
     {"id": "reset", "name": "ResetButton", "active": false},)" +
           letterSlot(0) + "," + letterSlot(1) + "," + letterSlot(2) + R"(]},
  {"id": "collected", "name": "Collected", "components": [{"type": "Text"}]},
  {"id": "reward", "name": "RewardLabel", "components": [{"type": "Text", "text": "0+"}]},
  {"id": "retryComplete", "name": "RetryComplete"}, {"id": "double", "name": "DoubleReward"},
  {"id": "box", "name": "CompleteBox", "components": [{"type": "Image", "sprite": "RoundedRect"}]},
  {"id": "hint", "name": "HintLine", "components": [{"type": "Text", "text": "Hint: "}]},
  {"id": "drop", "name": "Drop", "active": false, "components": [{"type": "Text"}]},
  {"id": "drop2", "name": "Drop2", "active": false, "components": [{"type": "Text"}]},
  {"id": "buy", "name": "BuyButton"}, {"id": "lock", "name": "Lock"}, {"id": "priceBg", "name": "PriceBG"},
  {"id": "coinsPanel", "name": "CoinsPurchasePanel", "active": false},
  {"id": "lockedPopUp", "name": "PurchaseCharacterPopUp", "active": false},
  {"id": "purchaseFx", "name": "PurchaseEffect", "components": [{"type": "ParticleSystem", "playOnEnable": false,
     "stopAction": 0}]},
  {"id": "header", "name": "Header", "components": [{"type": "Text", "text": "Level"}]},
  {"id": "instructions", "name": "Instructions", "components": [{"type": "Text"}]},
  {"id": "selected", "name": "SelectedLabel", "components": [{"type": "Text", "outline": true}]},
  {"id": "price", "name": "Price", "components": [{"type": "Text"}]},
  {"id": "holder", "name": "CharacterHolder", "children": [)" +
           character(0) + "," + character(1) + "," + character(2) + R"(]},
  {"id": "slide", "name": "SlideArea", "components": [{"type": "SlideArea"}]},
  {"id": "camera", "name": "FollowCamera", "components": [{"type": "CameraScript"}]},
  {"id": "particles", "name": "Particles", "components": [{"type": "ParticlesHandler", "ConfettiFX": "#confetti"}]},
  {"id": "confetti", "name": "Confetti", "active": false},
  {"id": "sounds", "name": "SoundManager", "components": [{"type": "SoundManager"}]})" +
           extraObjects + "]}";
}

// Level n: stored inactive; its root carries the instructions and a running 100 s timer.
inline std::string levelTemplate(int n) {
    const std::string s = std::to_string(n);
    // The ids root and timer are the same in each template, as each is a file of its own. Name and
    // message carry the number, so a test can tell which level it got: level 3 reads Spell word 3.
    // Stored inactive, the level has to be shown before its timer can run.
    return R"({"format": 1, "objects": [{"id": "root", "name": "Level)" + s + R"(", "active": false,
  "components": [{"type": "LevelInstructions", "InstructionsMessage": "Spell word )" + s + R"("},
                 {"type": "TimeManager", "Timer": "#timer", "TotalSeconds": 100, "TimerOn": true}],
  "children": [{"id": "timer", "name": "Timer", "components": [{"type": "Text"}]}]}]})";
}

// The bar starts at 0.7 and the label has a text of its own, so a value written by the Loading
// component can be told from the starting one.
inline const char* kLoadingScene = R"({"format": 1, "objects": [
  {"id": "loading", "name": "Loading", "components": [{"type": "Loading", "LoadingBarFG": "#bar", "LoadingText": "#text"}]},
  {"id": "bar", "name": "Bar", "components": [{"type": "Image", "fillAmount": 0.7}]},
  {"id": "text", "name": "Text", "components": [{"type": "Text", "text": "Please wait"}]}]})";

// Derived fixtures that override SetUp() must call this one first and load the scene afterwards.
// The test framework creates a new fixture object for each test, so each test also has its own
// world.
class GameplayTest : public ::testing::Test {
protected:
    GameplayTest() : tw(registerGameplayComponents) {}

    void SetUp() override {
        // Clearing before the test as well as after it covers values left by tests that do not use
        // this fixture.
        resetSharedState();
        // The scene names this controller as Animations/Runner; the folder Resources and the
        // extension belong to the asset path only.
        tw.writeAsset("Resources/Animations/Runner.json", kRunnerAnimations);
        // Levels count from 1, so the loop includes TotalLevels itself. The gameplay scene is not
        // written here because its text depends on the arguments of load().
        for (int n = 1; n <= Constants::TotalLevels; ++n)
            tw.writeAsset("Resources/Levels/Level" + std::to_string(n) + ".json", levelTemplate(n));
        tw.writeAsset("Scenes/LoadingScene.json", kLoadingScene);
    }
    // Runs before the fixture and its world are destroyed, so the shared state is cleared while
    // the world still exists.
    void TearDown() override { resetSharedState(); }

    // Writes and loads the gameplay scene and runs its first frame (the starts).
    void load(const std::string& levelManagerFields = "", const std::string& extraObjects = "") {
        tw.writeAsset("Scenes/Gameplay.json", gameplayScene(levelManagerFields, extraObjects));
        // A failed ASSERT leaves load() but not the calling test, which goes on after the failure
        // is recorded; here it skips the first frame.
        ASSERT_TRUE(tw.world->loadSceneNow("Gameplay"));
        tw.frames(1);
    }

    // Runs frames until the gameplay scene has been left for the loading scene and has come back.
    void reloadCycle() {
        // The gameplay scene is already active when this is called. Without the flag the loop
        // would stop after its first frame, before anything had been reloaded.
        bool sawLoading = false;
        // The limit of 60 frames makes a reload that does not happen end in the checks below
        // instead of looping forever.
        for (int i = 0; i < 60; ++i) {
            tw.frames(1);
            if (tw.world->activeSceneName() == Constants::LoadingScene) sawLoading = true;
            if (sawLoading && tw.world->activeSceneName() == Constants::GameScene) break;
        }
        ASSERT_TRUE(sawLoading);
        // After this the names stand for the reloaded scene's objects, so a test should look its
        // objects up again and not use references taken earlier.
        ASSERT_EQ(tw.world->activeSceneName(), Constants::GameScene);
        tw.frames(1);  // the reloaded scene's starts
    }

    // ASSERT works only in functions that return void, so a missing object is reported with
    // EXPECT, which puts its name in the test output.
    Object& obj(const std::string& name) {
        EXPECT_NE(tw.world->find(name), nullptr) << name;
        return tw.object(name);
    }
    // Looked up by name on every call, so it also finds the manager of a scene that has been
    // reloaded.
    GameManager& gm() { return *obj("GameManager").getComponent<GameManager>(); }
    LevelManager& levels() { return *obj("Levels").getComponent<LevelManager>(); }
    // Reads the object's own flag and ignores its parents: a letter button counts as active even
    // while the spelling panel around it is closed, and the letter tests rely on that.
    bool active(const std::string& name) { return obj(name).activeSelf(); }
    // The named object must carry a Text component. The text can be read while the object is
    // hidden, as with the label of a used slot.
    std::string text(const std::string& name) { return obj(name).getComponent<Text>()->text; }
    std::string state(const std::string& character) { return obj(character).getComponent<Animator>()->currentState(); }
    int prefInt(const std::string& key, int def) { return tw.prefs->getInt(key, def); }
    int logCount(const std::string& line) { return tw.logCount(line); }
    bool logged(const std::string& line) { return logCount(line) > 0; }

    TestWorld tw;
};

} // namespace wr::test
