#pragma once
// The runner on each character model: runs forward while the run is allowed, steers by the
// finger's sideways slide within the two side boundaries its probes find, lands after a bounce
// and stops dead at a blocker.
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace wr {

class PlayerHealthManager : public Component {
public:
    Ref<Object> AnimRoot;
    Ref<Object> CutScene;  // hidden from the editor; not read

private:
    Ref<Animator> PlayerAnimator;
    Touch TouchPosition;

public:
    bool CanSlideRight = true;
    bool CanSlideLeft = true;
    float MoveRotation = 0;  // not read
    float PlayerRunningSpeed = 8;
    bool CanSlide = true;
    Ref<Image> HealthBarFG;  // not read

private:
    RaycastHit hit;

public:
    float BoundaryDistance = 0.6f;
    Ref<Object> RayPoint;
    bool IsRunning = false;  // hidden from the editor: the run animation was started once

    void onStart() override;
    void onUpdate() override;
    void onCollisionBegin(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    // Animation events: foot steps of the run clip, end of the stumble clip.
    void PlayWalkSound();
    void DisbleStumbling();

    static void reflect(TypeBuilder<PlayerHealthManager>& t) {
        t.field("AnimRoot", &PlayerHealthManager::AnimRoot)
            .field("CanSlideRight", &PlayerHealthManager::CanSlideRight)
            .field("CanSlideLeft", &PlayerHealthManager::CanSlideLeft)
            .field("MoveRotation", &PlayerHealthManager::MoveRotation)
            .field("PlayerRunningSpeed", &PlayerHealthManager::PlayerRunningSpeed)
            .field("CanSlide", &PlayerHealthManager::CanSlide)
            .field("HealthBarFG", &PlayerHealthManager::HealthBarFG)
            .field("BoundaryDistance", &PlayerHealthManager::BoundaryDistance)
            .field("RayPoint", &PlayerHealthManager::RayPoint)
            .method("PlayWalkSound", &PlayerHealthManager::PlayWalkSound)
            .method("DisbleStumbling", &PlayerHealthManager::DisbleStumbling);
    }

private:
    // Casts one side probe; a hit decides the permission, a miss leaves it as it was.
    void probeBoundary(const Vec3& direction, const std::string& boundaryTag, bool& canSlide);
    void runForward();
    void steer();
    void straightenModel();
    void hitBlocker(const Object& blocker);
};

} // namespace wr
