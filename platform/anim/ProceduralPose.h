#pragma once
// Poses a character model's limbs from its animator's current state and time, so the renderer
// shows running, jumping, stumbling, dancing, defeat, thinking and idling without skinned meshes.
//
// Put it on the model root; body, head, arms and legs are child objects whose local rotation (and,
// for the body, local position) it sets on top of their placement when it first ran. Each limb
// object sits at its pivot (shoulder, hip, neck) with its mesh as a child offset downward (head:
// upward), facing +z. The pose follows the current clip's name when it names one of the poses
// (so an override set can make an idle character dance), otherwise the state's name; any other name
// idles. Poses blend over `blendTime` when the state changes or restarts.
#include <array>

#include "platform/anim/Animator.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class ProceduralPose : public Component {
public:
    Ref<Object> body;
    Ref<Object> head;
    Ref<Object> leftArm;
    Ref<Object> rightArm;
    Ref<Object> leftLeg;
    Ref<Object> rightLeg;
    Ref<Animator> animator;   // unset: the animator on this object or the nearest parent
    float amplitude = 1.0f;   // scales the swings (stride, flailing, waving, sway, breathing)
    float speed = 1.0f;       // scales the free-running motions (idle, dance, thinking, flailing)
    float bobHeight = 0.05f;  // body bob of the run and hop of the dance, in local units
    float blendTime = 0.15f;  // seconds to blend into a new pose

    enum class Kind { Idle, Run, Jump, Stumble, Dance, Defeat, Thinking };
    enum Limb { Body, Head, LeftArm, RightArm, LeftLeg, RightLeg, LimbCount };
    // Euler angles in degrees per limb, and the body's offset from its rest position.
    struct Pose {
        std::array<Vec3, LimbCount> angles{};
        Vec3 bodyOffset{0, 0, 0};
    };

    // The pose for a state or clip name ("Run", ...); unknown names idle.
    static Kind kindOf(std::string_view name);
    // `seconds` into the state, `cycle` 0..1 through its clip.
    Pose poseOf(Kind kind, float seconds, float cycle) const;
    Kind currentKind() const { return kind_; }

    void onEnable() override;
    void onDisable() override;
    void onAdvance(float dt) override;

    static void reflect(TypeBuilder<ProceduralPose>& t) {
        t.field("body", &ProceduralPose::body).field("head", &ProceduralPose::head)
            .field("leftArm", &ProceduralPose::leftArm).field("rightArm", &ProceduralPose::rightArm)
            .field("leftLeg", &ProceduralPose::leftLeg).field("rightLeg", &ProceduralPose::rightLeg)
            .field("animator", &ProceduralPose::animator).field("amplitude", &ProceduralPose::amplitude)
            .field("speed", &ProceduralPose::speed).field("bobHeight", &ProceduralPose::bobHeight)
            .field("blendTime", &ProceduralPose::blendTime);
    }

private:
    struct Rest {
        Quat rotation{1, 0, 0, 0};
        Vec3 position{0, 0, 0};
    };
    std::array<const Ref<Object>*, LimbCount> limbs() const;
    Animator* findAnimator();
    void captureRest();
    void apply(const Pose& p);

    std::array<Rest, LimbCount> rest_{};
    bool restCaptured_ = false;
    Kind kind_ = Kind::Idle;
    Pose from_{};    // the pose shown when the blend began
    Pose shown_{};   // the pose shown last
    float blend_ = 0;  // 0..1 through the blend (the first pose blends in from rest)
    float lastSeconds_ = 0;
    float ownClock_ = 0;  // time for the idle when there is no animator
};

} // namespace wr
