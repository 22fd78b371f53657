#include "runner/Bouncer.h"

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Host.h"

namespace wr {

void Bouncer::onTriggerEnter(Collider& other) {
    if (IsCollided || !other.object().compareTag(Constants::PlayerTag)) return;
    if (Animator* animator = other.object().getComponent<Animator>()) animator->play(Constants::JumpAnimation);
    Constants::IsJumping = true;
    if (Rigidbody* body = other.attachedRigidbody()) ApplyForce(*body);
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayJumpSound();
    IsCollided = true;
}

void Bouncer::onTriggerExit(Collider& other) {
    if (other.object().compareTag(Constants::PlayerTag) && IsCollided) IsCollided = false;
}

// Down is added as a force over one physics step, every other direction as an impulse, so a Down
// pad pushes far more weakly than an Up pad of the same amount.
void Bouncer::ApplyForce(Rigidbody& ContactedObject) {
    const Object& pad = object();
    Vec3 direction{0, 0, 0};
    ForceMode mode = ForceMode::Impulse;
    switch (ForceDirection) {
    case Dir::Up: direction = pad.up(); break;
    case Dir::Down:
        direction = -pad.up();
        mode = ForceMode::Force;
        break;
    case Dir::Left: direction = -pad.right(); break;
    case Dir::Right: direction = pad.right(); break;
    case Dir::Forward: direction = pad.forward(); break;
    default: direction = -pad.forward(); break;
    }
    ContactedObject.addForce(direction * ForceAmount * world().time().deltaTime, mode);
}

} // namespace wr
