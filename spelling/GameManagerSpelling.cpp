// The spelling panel and the verdict on the word.
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/scene/Host.h"
#include "spelling/LetterPick.h"

namespace wr {

void GameManager::ShowSpellingPanel() {
    playSound(&SoundManager::PlaySpellingPanelSound);
    startRoutine(SetPanelActive(SpellingBeeArea.SpellingPanel, true, 1.5f));
}

Routine GameManager::SetPanelActive(Ref<Object> Panel, bool ActiveStatus, float WaitTime) {
    co_await WaitSeconds{WaitTime};
    if (Object* panel = Panel.get()) panel->setActive(ActiveStatus);
    world().log().error("Letter Count : " + std::to_string(LetterPick::LetterCount));
}

// The word verdict comes with the dictionary.
void GameManager::BtnCheckWord() {}

// The hint comes with the word verdict and the dictionary.
void GameManager::BtnHint() {}

} // namespace wr
