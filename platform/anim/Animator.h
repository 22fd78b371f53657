#pragma once
// Plays the states of an animation controller. Clip events call operations by name on the
// components of the animator's own object. A disabled animator freezes.
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class Animator : public Component {
public:
    std::string controller;  // asset name, e.g. "Animations/Runner"
    float speed = 1.0f;

    // Enters the state from its start; an unknown state name logs an error and changes nothing.
    void play(std::string_view state);
    const std::string& currentState() const { return state_; }
    float stateTime() const { return time_; }  // seconds in the current state
    float normalizedTime() const;              // 0..1 through the current clip (cycles when looping)
    void setOverride(std::shared_ptr<AnimatorOverride> set) { override_ = std::move(set); }
    const AnimatorController* controllerAsset() const { return asset_.get(); }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onAdvance(float dt) override;

    static void reflect(TypeBuilder<Animator>& t) {
        t.field("controller", &Animator::controller).field("speed", &Animator::speed);
    }

private:
    const AnimationClip* clipOf(const AnimatorState& s) const;
    std::shared_ptr<const AnimatorController> asset_;
    std::shared_ptr<AnimatorOverride> override_;
    std::string state_;
    float time_ = 0;
};

} // namespace wr
