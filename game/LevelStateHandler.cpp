/*
 * Sorts trigger entries by ActionToPerform and passes the outcome to the GameManager, ignoring
 * colliders without the player tag.
 */
#include "game/LevelStateHandler.h"

#include "game/GameManager.h"
#include "platform/physics/Collider.h"

namespace wr {

void LevelStateHandler::onTriggerEnter(Collider& other) {
    if (other.tag() != Constants::PlayerTag) return;
    GameManager* game = GameManager::Instance.get();
    if (ActionToPerform == GameStateHandler::LevelFail) {
        // Running stops and the character is hidden even when no GameManager exists.
        Constants::StopRunning = true;
        other.object().setActive(false);
        if (game) game->GameOver();
    } else if (ActionToPerform == GameStateHandler::LevelComplete) {
        if (game) game->CompleteColliderFunction();
    }
}

} // namespace wr
