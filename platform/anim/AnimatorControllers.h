#pragma once
// Loads animation controller assets (Assets/Resources/<name>.json) once and shares them.
//
// A controller file ("Animations/Runner" -> Assets/Resources/Animations/Runner.json):
//
//   { "format": 1,
//     "default": "Idle",
//     "states": [
//       { "name": "Idle", "clip": { "length": 2.0 } },
//       { "name": "Run", "speed": 1.0,
//         "clip": { "length": 0.66, "loop": true,
//                   "events": [ { "time": 0.15, "method": "PlayWalkSound" },
//                               { "time": 0.48, "method": "PlayWalkSound" } ] } },
//       { "name": "Stumble", "clip": { "length": 0.9, "loop": false,
//                                     "events": [ { "time": 0.9, "method": "DisbleStumbling" } ] },
//         "next": "Run" } ] }
//
// states: a non-empty array; each state has a unique non-empty "name" and a "clip"; optional
// "speed" (>= 0, default 1) and "next" (a state entered when a non-looping clip ends; without it the
// clip holds its last frame). default: optional, a state name (the first state when absent).
// clip: "length" in seconds (> 0); optional "loop" (default true), "name" (default: the state's
// name; the procedural pose picks its pose by it) and "events", each with a "time" in 0..length
// and the zero-argument operation "method" that is called on the components of the animator's
// object. Any other key is an error.
//
// An override set ("Animations/IdleDance"), given to an animator to replace clips by state name:
//
//   { "format": 1, "overrides": [ { "state": "Idle", "clip": { "name": "Dance", "length": 1.2 } } ] }
#include <map>
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"

namespace wr {

class Resources;

class AnimatorControllers {
public:
    explicit AnimatorControllers(Resources& resources) : resources_(resources) {}
    // nullptr with one error line naming the file and the field for a missing or broken asset.
    std::shared_ptr<const AnimatorController> get(std::string_view name);
    // A fresh copy of an override set asset (the file is read once); nullptr with one error line.
    std::shared_ptr<AnimatorOverride> getOverride(std::string_view name);

private:
    Resources& resources_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache_;
    std::map<std::string, std::shared_ptr<const AnimatorOverride>, std::less<>> overrides_;
};

} // namespace wr
