/*
 * Start-up runs in a fixed order: the check for another live copy comes first, so a duplicate
 * leaves before it touches the vibration service, frame rate or log.
 */
#include "game/LowMemory.h"

#include "platform/app/Application.h"
#include "platform/scene/Host.h"
#include "platform/services/Vibration.h"

namespace wr {

void LowMemory::onStart() {
    if (LowMemory* running = Instance.get(); running && running != this) {
        world().destroy(object());
        return;
    }
    Instance = ref<LowMemory>();
    Host& w = world();
    w.vibration().initialize();
    w.dontDestroyOnLoad(object());
    w.app().setTargetFrameRate(w.app().displayRefreshRate());
    w.log().setEnabled(w.app().developmentMode());
}

} // namespace wr
