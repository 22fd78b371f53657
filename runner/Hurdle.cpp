/*
 * Passes the player's hit on to LevelFlow, plays the sound, optionally swaps the hurdle for a
 * blast, and then disables the hurdle's own collider.
 */
#include "runner/Hurdle.h"

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "core/LevelFlow.h"
#include "platform/physics/Collider.h"
#include "runner/ParticlesHandler.h"

namespace wr {

void Hurdle::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(Constants::PlayerTag)) return;
    if (LevelFlow* flow = LevelFlow::Instance.get()) flow->UpdatePlayerHealth(HurdleAnimator.get());
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayHitSound();
    if (CanBlast) {
        // Instance is empty until the effects are prepared; a hit before then shows no blast but
        // still removes the hurdle.
        if (ParticlesHandler* particles = ParticlesHandler::Instance.get())
            particles->PlayBlastParticles(other.object().position());
        object().setActive(false);
    }
    if (Collider* own = object().getComponent<Collider>()) own->setEnabled(false);
}

} // namespace wr
