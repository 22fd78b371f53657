/*
 * Tells the game manager when a collider with the player tag enters the podium's trigger; other
 * colliders, or a missing manager, change nothing.
 */
#include "core/PodiumTrigger.h"

#include "core/Constants.h"
#include "core/GameManager.h"
#include "platform/physics/Collider.h"

namespace wr {

void PodiumTrigger::onTriggerEnter(Collider& other) {
    if (other.tag() != Constants::PlayerTag) return;
    if (GameManager* game = GameManager::Instance.get()) game->OnEnterPodium(PlayerTransform);
}

} // namespace wr
