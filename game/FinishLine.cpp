/*
 * Turns the player's contact with the line into a loss or the spelling stage.
 */
#include "game/FinishLine.h"

#include "core/Constants.h"
#include "game/GameManager.h"
#include "platform/physics/Collider.h"
#include "spelling/LetterPick.h"

namespace wr {

void FinishLine::onStart() { Instance = ref<FinishLine>(); }

void FinishLine::onTriggerEnter(Collider& other) {
    if (other.tag() != Constants::PlayerTag) return;
    if (GameManager* game = GameManager::Instance.get()) {
        if (LetterPick::LetterCount < Constants::MinWordLength) game->GameOver();
        else game->FinishLineFunc();
    }
    // Switched off after the player's entry, so that a second contact cannot end the level again.
    if (auto* own = getComponent<Collider>()) own->setEnabled(false);
}

} // namespace wr
