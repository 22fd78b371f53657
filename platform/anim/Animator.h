#pragma once
// Plays the states of an animation controller. Clip events call operations by name on the
// components of the animator's own object. A disabled animator freezes.
//
// The default state is entered when the animator is created (or, for an animator whose controller
// is set later from code, at its first advance). Time runs in onAdvance, scaled by `speed` and the
// state's speed. An event fires when its time is crossed: for looping clips again in every loop; an
// event at time 0 fires at the first advance after the state was entered. A non-looping clip that
// ends enters its state's `next`, carrying the time left over, or holds its last frame.
#include <memory>
#include <set>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class Animator : public Component {
public:
    std::string controller;  // asset name, e.g. "Animations/Runner"
    float speed = 1.0f;

    // Enters the state from its start (also when it is the current one); an unknown state name
    // logs an error and changes nothing.
    void play(std::string_view state);
    const std::string& currentState() const { return state_; }
    float stateTime() const { return time_; }  // seconds in the current state
    float normalizedTime() const;              // 0..1 through the current clip (cycles when looping)
    // The clip being played (the override's when the override set has one for the state), or nullptr.
    const AnimationClip* currentClip() const { return current_ ? clipOf(*current_) : nullptr; }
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
    bool ensureAsset();
    void enter(const AnimatorState& s);
    // Fires the events whose times lie in (from, to] of the current clip ([from, to] right after
    // entering); false when a called operation changed the state or disabled the animator.
    bool fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void call(const std::string& method);
    std::string describe() const;

    std::shared_ptr<const AnimatorController> asset_;
    std::shared_ptr<AnimatorOverride> override_;
    std::string state_;
    float time_ = 0;
    const AnimatorState* current_ = nullptr;
    bool loaded_ = false;         // the controller was asked for (it may have failed)
    bool fresh_ = false;          // entered and not advanced yet: events at the entry time fire
    unsigned generation_ = 0;     // counts entries, so an event's operation that plays is noticed
    std::set<std::string, std::less<>> reported_;  // operations already reported as missing
};

} // namespace wr
