#include "game/SceneLink.h"

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "platform/scene/Host.h"

namespace wr {

void SceneLink::Open() {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayButtonSound();
    // Whatever runs stops before the scene goes, as every way out of a level does.
    Constants::StopRunning = true;
    if (ThroughLoadingScene) {
        Constants::SceneToLoad = Scene;
        world().loadScene(Constants::LoadingScene);
    } else {
        world().loadScene(Scene);
    }
}

} // namespace wr
