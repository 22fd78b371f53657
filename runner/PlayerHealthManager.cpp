/*
 * Each frame, two side probes refresh the left and right permissions, the object moves forward,
 * and then the finger's sideways movement is applied if that side is permitted. Jumping, stumbling
 * and stopping are flags in Constants rather than members, so they outlive this object; onStart
 * clears the first two but leaves StopRunning as it finds it. The run animation is started by
 * runForward at first and by onCollisionBegin after a jump.
 */
#include "runner/PlayerHealthManager.h"

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Host.h"
#include "runner/SlideArea.h"

namespace wr {

namespace {

constexpr float kProbeLength = 5.0f;
constexpr float kSlideThreshold = 0.2f;  // pixels; a smaller movement is a still finger
constexpr float kBlockerPush = 50.0f;

} // namespace

void PlayerHealthManager::onStart() {
    world().time().timeScale = 1;
    Constants::IsJumping = false;
    // A jump during a stumble replaces the stumble clip before its end event clears this shared
    // flag; without this the next level would never start its run animation.
    Constants::IsStumbling = false;
    CanSlideRight = true;
    CanSlideLeft = true;
    PlayerAnimator = object().getRef<Animator>();
}

void PlayerHealthManager::onUpdate() {
    if (const Object* origin = RayPoint.get()) {
        // Both probes run before steer(), so a boundary found in this frame already limits this
        // frame's slide.
        probeBoundary(origin->right(), Constants::RightBoundaryTag, CanSlideRight);
        probeBoundary(-origin->right(), Constants::LeftBoundaryTag, CanSlideLeft);
    }
    runForward();
    if (!CanSlide) return;
    steer();
}

void PlayerHealthManager::probeBoundary(const Vec3& direction, const std::string& boundaryTag, bool& canSlide) {
    // Dereferences RayPoint unchecked; onUpdate calls this only after finding it set.
    if (!world().physics().raycast(RayPoint->position(), direction, kProbeLength, hit)) return;
    // With the default distance of 0.6, a matching hit at 0.6 blocks the side and one at 0.7 frees
    // it; a hit on something with another tag also frees it.
    const bool boundaryClose = hit.collider->tag() == boundaryTag && hit.distance <= BoundaryDistance;
    canSlide = !boundaryClose;
}

void PlayerHealthManager::runForward() {
    if (Constants::StopRunning) return;
    Object& self = object();
    self.translate(self.forward() * PlayerRunningSpeed * world().time().deltaTime);
    // Only the animation start waits for a jump or stumble; the forward movement above goes on.
    // IsRunning keeps the clip from being restarted every frame.
    if (Constants::IsJumping || Constants::IsStumbling || IsRunning) return;
    if (Animator* animator = PlayerAnimator.get()) animator->play(Constants::RunAnimation);
    IsRunning = true;
}

void PlayerHealthManager::steer() {
    Input& input = world().input();
    if (input.touchCount() == 0) {
        if (!Constants::StopRunning) straightenModel();
        return;
    }
    TouchPosition = input.getTouch(0);
    const SlideArea* area = SlideArea::Instance.get();
    if (TouchPosition.phase != TouchPhase::Moved || !area || !area->Tapped) return;
    const float dx = TouchPosition.deltaPosition.x;
    // A blocked side takes the else branch: dx = 0.5 with CanSlideRight false moves nothing and
    // straightens the model, just like a still finger.
    if ((dx > kSlideThreshold && CanSlideRight) || (dx < -kSlideThreshold && CanSlideLeft)) {
        Object& self = object();
        self.translate(self.right() * (dx / static_cast<float>(Constants::SlideSenitivity)));
    } else if (!Constants::StopRunning) {
        straightenModel();
    }
}

void PlayerHealthManager::straightenModel() {
    if (Object* model = AnimRoot.get()) model->setEulerAngles({0, 0, 0});
}

void PlayerHealthManager::onCollisionBegin(const Collision& collision) {
    // Ground contact counts as a landing only during a jump; otherwise ordinary contact would
    // restart the run clip.
    if (!Constants::IsJumping || !collision.object || !collision.object->compareTag(Constants::GroundTag)) return;
    if (Animator* animator = PlayerAnimator.get()) animator->play(Constants::RunAnimation);
    Constants::IsJumping = false;
}

void PlayerHealthManager::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(Constants::BlockerTag)) hitBlocker(other.object());
}

void PlayerHealthManager::hitBlocker(const Object& blocker) {
    Object& self = object();
    self.setPosition(blocker.position());
    // The flag stops runForward at its first line; the zero speed keeps this runner in place even
    // if the shared flag is cleared later.
    PlayerRunningSpeed = 0;
    Constants::StopRunning = true;
    if (SlideArea* area = SlideArea::Instance.get()) {
        area->object().setActive(false);
        // steer() needs Tapped, so clearing it ends steering even if the finger is still down.
        area->Tapped = false;
    }
    if (Rigidbody* body = self.getComponent<Rigidbody>()) body->addForce(-self.up() * kBlockerPush, ForceMode::Impulse);
}

void PlayerHealthManager::PlayWalkSound() {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayFootStepSound();
}

void PlayerHealthManager::DisbleStumbling() { Constants::IsStumbling = false; }

} // namespace wr
