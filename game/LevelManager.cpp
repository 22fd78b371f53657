/*
 * Turns a level number into a level in the scene: LevelsHandler picks the number, places a copy of
 * that template below this object and fills the texts from the result. It stores the copy in
 * Level, which the enable, disable and timer methods use, so before it has run they do nothing.
 * DisableAllLevels instead walks the child objects.
 */
#include "game/LevelManager.h"

#include "core/Constants.h"
#include "game/LevelInstructions.h"
#include "game/TimeManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Host.h"

namespace wr {

namespace {

std::string levelResource(int number) { return "Levels/Level" + std::to_string(number); }

} // namespace

void LevelManager::LevelsHandler() {
    const int wanted = chooseLevelNumber();
    Object* copy = placeLevel(wanted);
    // When level 1 itself was wanted, a second attempt would load the same template, so the
    // fallback is skipped.
    if (!copy && wanted != 1) {
        world().log().error("Level template \"" + levelResource(wanted) + "\" could not be loaded; \"" +
                            levelResource(1) + "\" is loaded instead");
        copy = placeLevel(1);
        // LevelNumber follows the template really placed, while the saved number stays: with 7
        // saved and no Level7, this becomes 1 and the preference remains 7.
        if (copy) LevelNumber = 1;
    }
    if (!copy) world().log().error("Level template \"" + levelResource(1) + "\" could not be loaded: no level to play");
    Level = copy ? copy->ref() : Ref<Object>{};
    fillTexts();
}

int LevelManager::chooseLevelNumber() {
    PreferenceStore& prefs = world().prefs();
    // Test mode overwrites both saved numbers, so the test level stays the saved one after
    // TestLevel is switched off.
    if (TestLevel) {
        prefs.setInt(Constants::LevelNumberToShowKey, TestLevelNumber);
        LevelNumber = TestLevelNumber;
        prefs.setInt(Constants::LevelNumberKey, LevelNumber);
    } else {
        LevelNumber = prefs.getInt(Constants::LevelNumberKey, 1);
    }
    return LevelNumber;
}

// A copy of the template under this object, keeping the placement stored in the template; the
// copy keeps the active state it was stored with.
Object* LevelManager::placeLevel(int number) {
    const std::string name = levelResource(number);
    std::shared_ptr<Object> levelTemplate = world().resources().loadTemplate(name);
    if (!levelTemplate) return nullptr;
    Object* copy = world().instantiate(*levelTemplate);
    if (!copy) return nullptr;
    copy->setParent(&object(), true);
    // A missing component is only logged and the copy is still used; without a TimeManager,
    // timerOn gives false and SetTimer does nothing.
    if (!copy->getComponent<LevelInstructions>())
        world().log().error("Level template \"" + name + "\" has no LevelInstructions on its root");
    if (!copy->getComponent<TimeManager>())
        world().log().error("Level template \"" + name + "\" has no TimeManager on its root");
    return copy;
}

void LevelManager::fillTexts() {
    // The header shows its own saved number, which can differ from LevelNumber, for instance after
    // the fallback to level 1.
    if (Text* header = LevelTextHeader.get())
        header->text =
            LevelsMessage + std::to_string(world().prefs().getInt(Constants::LevelNumberToShowKey, 1));
    Object* level = Level.get();
    const auto* instructions = level ? level->getComponent<LevelInstructions>() : nullptr;
    if (Text* text = InstructionsText.get(); text && instructions) text->text = instructions->InstructionsMessage;
}

void LevelManager::EnableSpecificLevel() {
    if (Object* level = Level.get()) level->setActive(true);
}

void LevelManager::DisableSpecificLevel() {
    if (Object* level = Level.get()) level->setActive(false);
}

void LevelManager::DisableAllLevels() {
    for (const auto& child : object().children())
        if (child->activeSelf()) child->setActive(false);
}

// A timer that ran out has removed itself; there is nothing left to switch then.
bool LevelManager::timerOn() const {
    const Object* level = Level.get();
    const auto* timer = level ? level->getComponent<TimeManager>() : nullptr;
    return timer && !timer->isDestroyed() && timer->TimerOn;
}

void LevelManager::SetTimer(bool State) {
    Object* level = Level.get();
    if (auto* timer = level ? level->getComponent<TimeManager>() : nullptr; timer && !timer->isDestroyed())
        timer->TimerOn = State;
}

} // namespace wr
