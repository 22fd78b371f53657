#pragma once
// Loads the level template of the saved level number into the gameplay scene, fills the level
// header and instruction text, and switches the level and its timer on and off.
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace wr {

class LevelManager : public Component {
public:
    Ref<Text> LevelTextHeader;
    std::string LevelsMessage = "Level : ";
    bool TestLevel = false;
    int TestLevelNumber = 1;
    int LevelNumber = 1;  // template number of the level loaded in this scene
    Ref<Text> InstructionsText;

    void LevelsHandler();
    void EnableSpecificLevel();
    void DisableSpecificLevel();
    void DisableAllLevels();
    void SetTimer(bool State);
    // Whether the level's countdown is counting (false for a level without one).
    bool timerOn() const;

    // The copy of the level template in the scene (null before LevelsHandler or if none could load).
    Object* level() const { return Level.get(); }

    static void reflect(TypeBuilder<LevelManager>& t) {
        t.field("LevelTextHeader", &LevelManager::LevelTextHeader)
            .field("LevelsMessage", &LevelManager::LevelsMessage)
            .field("TestLevel", &LevelManager::TestLevel)
            .field("TestLevelNumber", &LevelManager::TestLevelNumber)
            .field("LevelNumber", &LevelManager::LevelNumber)
            .field("InstructionsText", &LevelManager::InstructionsText)
            .method("LevelsHandler", &LevelManager::LevelsHandler)
            .method("EnableSpecificLevel", &LevelManager::EnableSpecificLevel)
            .method("DisableSpecificLevel", &LevelManager::DisableSpecificLevel)
            .method("DisableAllLevels", &LevelManager::DisableAllLevels)
            .method("SetTimer", &LevelManager::SetTimer);
    }

private:
    int chooseLevelNumber();
    Object* placeLevel(int number);
    void fillTexts();

    Ref<Object> Level;
};

} // namespace wr
