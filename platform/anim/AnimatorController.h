#pragma once
// An animation controller asset (Assets/Resources/Animations/<name>.json): states, each with a
// clip (length, looping, next state when it ends) and clip events (time, operation name).
#include <map>
#include <string>
#include <vector>

namespace wr {

struct ClipEvent {
    float time = 0;
    std::string method;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<ClipEvent> events;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    std::string next;  // state to enter when a non-looping clip ends ("" = stay on the last frame)
    float speed = 1.0f;
};

struct AnimatorController {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;
    const AnimatorState* find(std::string_view state) const;
};

// An override set replaces clips of states by state name.
struct AnimatorOverride {
    std::map<std::string, AnimationClip, std::less<>> clips;
};

} // namespace wr
