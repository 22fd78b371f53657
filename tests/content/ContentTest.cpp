// The game's own content, loaded through the real component registry: the scenes and level
// templates load whole, and they keep the promises the game code relies on without checking.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "core/Constants.h"
#include "game/FinishLine.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
#include "game/LevelInstructions.h"
#include "game/LevelStateHandler.h"
#include "game/LowMemory.h"
#include "game/MainMenu.h"
#include "economy/CharacterSelection.h"
#include "platform/render/MeshRenderer.h"
#include "game/TimeManager.h"
#include "platform/anim/AnimatorControllers.h"
#include "platform/app/Application.h"
#include "platform/anim/ProceduralPose.h"
#include "platform/io/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "runner/LevelsAI.h"
#include "runner/PlayerHealthManager.h"
#include "runner/TrackSpawner.h"
#include "spelling/LetterAssigner.h"
#include "spelling/LetterPick.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Walks the tree depth first, each object before its children, and never looks at the active
// flags. That matters here: track segments and level completers are stored switched off, and their
// contents must still be found.
void visit(const Object& o, const std::function<void(const Object&)>& fn) {
    fn(o);
    for (const auto& c : o.children()) visit(*c, fn);
}

// The root itself counts as a match, as does an object at any depth. The walk has no early stop,
// so the result is or-ed with what was found before and a later object cannot undo a hit.
bool hasTagged(const Object& root, const std::string& tag) {
    bool found = false;
    visit(root, [&](const Object& o) { found = found || o.tag == tag; });
    return found;
}

// Gives the first match in visit order, the root included, or null when no object carries a T. The
// guard on found keeps a later match from replacing the first. The result points into the tree, so
// the tree has to outlive it.
template <class T>
const T* findIn(const Object& root) {
    const T* found = nullptr;
    visit(root, [&](const Object& o) {
        if (!found) found = o.getComponent<T>();
    });
    return found;
}

class Content : public ::testing::Test {
protected:
    // Registers the game's own component types and reads the real assets folder, so a test here
    // fails when the content changes for the worse, not only when the code does.
    TestWorld tw{[](ComponentRegistry& r) { registerGameComponents(r); }, WR_ASSETS_DIR};

    // Reads a scene into objects without making it the world's active scene, for tests that only
    // inspect content. Keep the returned LoadedScene in a local: pointers taken from it by findIn
    // or gameManager point into its roots.
    LoadedScene scene(const std::string& name) {
        auto path = tw.world->resources().scenePath(name);
        if (!path) throw LoadError(name + ": no scene file");
        return loadSceneFile(*path, tw.registry, tw.world->resources());
    }
    // Level 3 is the template "Levels/Level3". Callers check the result for null before they use
    // it.
    std::shared_ptr<Object> level(int n) { return tw.world->resources().loadTemplate("Levels/Level" + std::to_string(n)); }
    // Searches the roots in order and the whole tree under each, so the manager need not sit on a
    // root object. Null means that the scene has none.
    static const GameManager* gameManager(const LoadedScene& s) {
        for (const auto& r : s.roots)
            if (const auto* gm = findIn<GameManager>(*r)) return gm;
        return nullptr;
    }
};

TEST_F(Content, ScenesLoadWhole) {
    for (const char* name : {"Gameplay", "LoadingScene", "MainMenu", "CharacterSelection"}) {
        SCOPED_TRACE(name);
        // A missing file fails here too, because scene() throws for it. The expectation is not
        // fatal, so one broken scene does not hide the state of the next.
        EXPECT_NO_THROW(scene(name));
    }
}

TEST_F(Content, GameplayStartsInTheMenuWithTheSavedLevelLoaded) {
    // The two saved numbers differ on purpose: 3 must choose the template and 9 must appear in the
    // header. With equal values, code that mixed up the keys would still pass. Both are saved
    // before the scene loads, since its start-up reads them.
    tw.prefs->setInt(Constants::LevelNumberKey, 3);
    tw.prefs->setInt(Constants::LevelNumberToShowKey, 9);
    ASSERT_TRUE(tw.world->loadSceneNow("Gameplay"));
    tw.frames(3);
    // Each error line is added as its own failure and the test goes on, so one run shows them all.
    for (const auto& line : tw.world->log().lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << "error line: " << line.text;
    const GameManager* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    // The menu must really be visible, so its parents have to be active as well. For the hidden
    // objects below, their own switch being off is enough.
    EXPECT_TRUE(gm->MainMenuPanel->activeInHierarchy());
    EXPECT_TRUE(gm->MainMenuCamera->activeInHierarchy());
    EXPECT_FALSE(gm->GameplayCamera->activeSelf());
    for (const Object* hidden : {gm->GamePlay.get(), gm->PausePanel.get(), gm->LevelCompletePanel.get(),
                                 gm->LevelFailPanel.get(), gm->SpellingBeeArea.SpellingPanel.get()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    const LevelManager* levels = gm->LevelManagerObject.get();
    ASSERT_NE(levels->level(), nullptr);
    EXPECT_EQ(levels->level()->name, "Level3");
    EXPECT_EQ(levels->LevelTextHeader->text, "Level : 9");
}

TEST_F(Content, EveryLevelTemplateCarriesWhatTheLevelNeeds) {
    // Gathers one fact across all levels: it turns true at the first level whose TimerOn is false
    // and stays so. It can only be judged after the loop.
    bool someUntimed = false;
    for (int n = 1; n <= Constants::TotalLevels; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        auto root = level(n);
        // A failed ASSERT leaves the whole test, so later levels go unchecked. It is kept for what
        // the following lines dereference; the plain limits use EXPECT and let the loop go on.
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->getComponent<LevelInstructions>(), nullptr);
        const auto* timer = root->getComponent<TimeManager>();
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->Timer.assigned());
        someUntimed = someUntimed || !timer->TimerOn;

        const auto* track = root->getComponent<LevelsAI>();
        ASSERT_NE(track, nullptr);
        // A level needs at least 3 segments to draw from, and a length of 8 to 20 tracks, both
        // ends allowed.
        EXPECT_GE(track->TracksPrefab.size(), 3u);
        EXPECT_GE(track->TracksToCover, 8);
        EXPECT_LE(track->TracksToCover, 20);
        for (const auto& segment : track->TracksPrefab) {
            ASSERT_TRUE(segment.assigned());
            EXPECT_FALSE(segment->activeSelf()) << segment->name << ": templates are stored switched off";
            // The tag may sit on the segment or on anything below it. One tagged object per tag is
            // enough, and the name in the message tells which segment lacks it.
            for (const char* tag : {"Ground", "Left Boundary", "Right Boundary"})
                EXPECT_TRUE(hasTagged(*segment, tag)) << segment->name << " has nothing tagged " << tag;
            EXPECT_NE(findIn<TrackSpawner>(*segment), nullptr) << segment->name;
        }

        ASSERT_TRUE(track->LevelCompleteTrack.assigned());
        // The finish line is looked for in the whole closing track, while the trigger further down
        // must sit on the completer object itself.
        const auto* finish = findIn<FinishLine>(*track->LevelCompleteTrack);
        ASSERT_NE(finish, nullptr);
        EXPECT_TRUE(finish->PlayerTranform.assigned());
        EXPECT_TRUE(finish->ConfettiFountain.assigned());
        EXPECT_GE(finish->LevelCompleterObjects.size(), 6u);
        for (const auto& completer : finish->LevelCompleterObjects) {
            ASSERT_TRUE(completer.assigned());
            // Completers are stored switched off, like the segments. One left on in the template
            // would be live from the moment the track appears.
            EXPECT_FALSE(completer->activeSelf());
            const auto* trigger = completer->getComponent<LevelStateHandler>();
            ASSERT_NE(trigger, nullptr);
            EXPECT_EQ(trigger->ActionToPerform, GameStateHandler::LevelComplete);
        }
    }
    EXPECT_TRUE(someUntimed) << "at least one level runs without a clock";
}

TEST_F(Content, EveryLevelsLettersSpellItsHintWordAndFitTheSpellingPanel) {
    const LoadedScene gameplay = scene("Gameplay");
    const GameManager* gm = gameManager(gameplay);
    ASSERT_NE(gm, nullptr);
    // The number of letter buttons is the upper limit for a level's letters, and each button needs
    // its own text, hence the equal sizes.
    const std::size_t slots = gm->SpellingBeeArea.LetterButtons.size();
    EXPECT_EQ(gm->SpellingBeeArea.LetterText.size(), slots);
    for (int n = 1; n <= Constants::TotalLevels; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        auto root = level(n);
        ASSERT_NE(root, nullptr);
        const auto* letters = root->getComponent<LetterAssigner>();
        ASSERT_NE(letters, nullptr);
        // One pickup per letter: the two lists have to be the same length.
        EXPECT_EQ(letters->LetterPickers.size(), letters->SpellLetters.size());
        EXPECT_LE(letters->SpellLetters.size(), slots);
        // Counts the letters in lower case, then takes one out for each character of the word.
        // With letters B, E, X and the word "bee", b and the first e reach 0 and the second e
        // reaches -1, which fails. Spare letters are fine. The word is not lowered, so a capital
        // in it finds no letter and fails as well.
        std::map<char, int> pool;
        for (char c : letters->SpellLetters) ++pool[static_cast<char>(std::tolower(c))];
        for (char c : letters->Word) EXPECT_GE(--pool[c], 0) << "the letters lack a '" << c << "' for " << letters->Word;
        for (const auto& pick : letters->LetterPickers) {
            // The reference is checked before the lines below read through it.
            ASSERT_TRUE(pick.assigned());
            EXPECT_TRUE(pick->ObjectToDisable.assigned());
            EXPECT_TRUE(pick->OtherCollider.assigned()) << "without it the pickup could be taken twice";
            EXPECT_TRUE(pick->OtherCollider->isTrigger);
        }
    }
}

TEST_F(Content, EveryCharacterIsARunnerWithAPosableModel) {
    const LoadedScene gameplay = scene("Gameplay");
    const GameManager* gm = gameManager(gameplay);
    ASSERT_NE(gm, nullptr);
    const auto& characters = gm->CharacterHolder->children();
    EXPECT_GE(characters.size(), 4u);
    EXPECT_EQ(characters.size(), gm->CharacterCoinsPrice.size()) << "one price per character";
    // This is the same name that each character's animator must carry further down, so the states
    // found here are the ones the characters can play.
    auto controller = tw.world->animations().get("Animations/Runner");
    ASSERT_NE(controller, nullptr);
    for (const char* state : {"Run", "Jump", "Stumble", "Dance", "Defeat", "Thinking", "Idle"})
        EXPECT_NE(controller->find(state), nullptr) << state;
    for (const auto& c : characters) {
        SCOPED_TRACE(c->name);
        EXPECT_EQ(c->tag, Constants::PlayerTag);
        const auto* runner = c->getComponent<PlayerHealthManager>();
        ASSERT_NE(runner, nullptr);
        EXPECT_TRUE(runner->CanSlide);
        EXPECT_TRUE(runner->RayPoint.assigned());
        // Fatal because the pose is read from AnimRoot below. The pose has to be on that very
        // object, not on one of its children.
        ASSERT_TRUE(runner->AnimRoot.assigned());
        EXPECT_NE(c->getComponent<Rigidbody>(), nullptr);
        EXPECT_NE(c->getComponent<BoxCollider>(), nullptr);
        const auto* animator = c->getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->controller, "Animations/Runner");
        const auto* pose = runner->AnimRoot->getComponent<ProceduralPose>();
        ASSERT_NE(pose, nullptr);
        // Goes over the addresses of the six limb references, so a limb left unassigned in the
        // scene file fails for the character named in the trace.
        for (const Ref<Object>* limb : {&pose->body, &pose->head, &pose->leftArm, &pose->rightArm, &pose->leftLeg,
                                        &pose->rightLeg})
            EXPECT_TRUE(limb->assigned());
    }
}

// What a figure looks like at a glance: the meshes and materials it is drawn with.
std::multiset<std::string> look(const Object& figure) {
    // A multiset keeps repeats, so a figure with two equal parts differs from one with three.
    // Names, positions and the order of the parts play no role, which lets a shop model be
    // compared with a runner built in another scene.
    std::multiset<std::string> parts;
    visit(figure, [&](const Object& o) {
        if (const auto* r = o.getComponent<MeshRenderer>())
            parts.insert(std::to_string(static_cast<int>(r->mesh)) + " " + r->material);
    });
    return parts;
}

TEST_F(Content, BothShopsSellTheSameDistinctCharactersAtTheSameGrowingPrices) {
    // All three scenes stay in locals to the end of the test, because the pointers taken below
    // lead into their objects.
    const LoadedScene gameplay = scene("Gameplay");
    const LoadedScene characters = scene("CharacterSelection");
    const LoadedScene menu = scene("MainMenu");
    const GameManager* gm = gameManager(gameplay);
    const CharacterSelection* shop = nullptr;
    const MainMenu* mainMenu = nullptr;
    for (const auto& r : characters.roots)
        if (!shop) shop = findIn<CharacterSelection>(*r);
    for (const auto& r : menu.roots)
        if (!mainMenu) mainMenu = findIn<MainMenu>(*r);
    // One fatal check for all three pointers, as everything after it reads through them.
    ASSERT_TRUE(gm && shop && mainMenu);

    const auto& runners = gm->CharacterHolder->children();
    ASSERT_GE(runners.size(), 8u);
    // Equal sizes are settled before the loop, which uses one index for both lists.
    ASSERT_EQ(shop->CharacterModels.size(), runners.size());
    EXPECT_EQ(shop->CharacterCoinsPrice, gm->CharacterCoinsPrice);
    EXPECT_EQ(mainMenu->NumberOfFreeCharacters, gm->NumberOfFreeCharacters);
    // Equal looks collapse into one entry, so the set ends up as large as the cast only when no
    // two characters look alike.
    std::set<std::multiset<std::string>> looks;
    for (std::size_t i = 0; i < runners.size(); ++i) {
        SCOPED_TRACE(runners[i]->name);
        const Object& model = *shop->CharacterModels[i];
        EXPECT_EQ(model.name, runners[i]->name) << "character " << i << " is the same in both shops";
        EXPECT_EQ(look(model), look(*runners[i]));
        looks.insert(look(*runners[i]));
        const auto* animator = model.getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        // The shop model may use a controller other than the runner's; it only has to be one that
        // loads.
        EXPECT_NE(tw.world->animations().get(animator->controller), nullptr) << animator->controller;
        EXPECT_NE(findIn<ProceduralPose>(model), nullptr);
        const int price = gm->CharacterCoinsPrice[i];
        // Characters below the free count cost 0, and each later one costs more than the one
        // before. With 2 free characters, prices 0, 0, 150, 300 pass, while 0, 0, 150, 150 fail at
        // index 3.
        if (static_cast<int>(i) < gm->NumberOfFreeCharacters) EXPECT_EQ(price, 0);
        else EXPECT_GT(price, gm->CharacterCoinsPrice[i - 1]) << "prices grow";
    }
    EXPECT_EQ(looks.size(), runners.size()) << "every character looks different";
    EXPECT_GT(shop->RewardCoins, 0);
}

TEST_F(Content, TheGameOpensOnTheStartupSceneWithTheHousekeepingAndTheMainMenuGivesItsGifts) {
    // The settings are searched as plain text, so the spacing around the colon counts too.
    std::ifstream in(tw.assetsDir() / "Settings" / "Game.json");
    const std::string settings{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(settings.find("\"firstScene\": \"Splash\""), std::string::npos) << settings;
    tw.world->app().setDevelopmentMode(true);  // the housekeeping keeps the log on, so errors show
    // Splash comes first, as in the real game. The menu is then loaded into the same world, so
    // both scenes run against one set of preferences.
    ASSERT_TRUE(tw.world->loadSceneNow("Splash"));
    tw.frames(2);
    EXPECT_NE(LowMemory::Instance.get(), nullptr) << "the housekeeping lives in the scene loaded once";
    ASSERT_TRUE(tw.world->loadSceneNow("MainMenu"));
    tw.frames(2);
    for (const auto& line : tw.world->log().lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << "error line: " << line.text;
    // Both reads fall back to 0, so a value that the menu never saved fails in the same way as a
    // wrong one.
    EXPECT_EQ(tw.prefs->getInt(Constants::FirstTimeCheckKey, 0), 1);
    EXPECT_GT(tw.prefs->getInt(Constants::CoinsKey, 0), 0) << "a few welcome coins";
    ASSERT_TRUE(tw.world->loadSceneNow("CharacterSelection"));
    tw.frames(2);
    EXPECT_NE(CharacterSelection::Instance.get(), nullptr);
}


} // namespace
} // namespace wr::test
