/*
 * Forwards the player's entry into the trigger to LevelsAI; other colliders are ignored, and a
 * missing LevelsAI is logged.
 */
#include "runner/TrackSpawner.h"

#include "core/Constants.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Host.h"
#include "runner/LevelsAI.h"

namespace wr {

void TrackSpawner::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(Constants::PlayerTag)) return;
    if (LevelsAI* levels = LevelsAI::Instance.get()) levels->RespawnTracks();
    else world().log().error("Levels AI Instance is Missing.");
}

} // namespace wr
