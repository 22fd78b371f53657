/*
 * Tells the running game manager when a collider with the player's tag enters; without a manager
 * the entry is ignored.
 */
#include "game/PodiumTrigger.h"

#include "core/Constants.h"
#include "game/GameManager.h"
#include "platform/physics/Collider.h"

namespace wr {

void PodiumTrigger::onTriggerEnter(Collider& other) {
    if (other.tag() != Constants::PlayerTag) return;
    if (GameManager* game = GameManager::Instance.get()) game->OnEnterPodium(PlayerTransform);
}

} // namespace wr
