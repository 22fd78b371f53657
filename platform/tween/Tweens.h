#pragma once
// Tweens: a sequence of timed moves of a UI element (its UIRect offset and scale) or of a scene
// object's position, each with an easing curve, and a callback when the sequence is done.
//
//   world.tweens().sequence(coin)
//       .moveUI({0, -80}, 0.3f, Ease::OutBack)
//       .moveUITo(targetCanvasPoint, 0.6f, Ease::Linear)
//       .onComplete([] { ... });
//
// Steps run in turn; each takes its start (and moveUITo its target offset) when it begins, and
// time left over in a frame carries into the next step. The callback runs once, when the last
// step is done. A sequence whose target is destroyed ends silently, without the callback.
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace wr {

class Log;
class Object;

enum class Ease { Linear = 0, OutBack = 1, InBack = 2, InOutSine = 3, OutQuad = 4, InQuad = 5, OutCubic = 6 };

// Progress t in [0, 1] to eased progress; OutBack overshoots with 1.70158.
float ease(Ease e, float t);

class TweenSequence {
public:
    // Move the UI element by `delta` (reference pixels, y down) relative to where the step starts.
    TweenSequence& moveUI(Vec2 delta, float seconds, Ease e = Ease::Linear);
    // Move the UI element so that its centre ends at a canvas point (reference pixels).
    TweenSequence& moveUITo(Vec2 canvasPoint, float seconds, Ease e = Ease::Linear);
    TweenSequence& scaleUI(float to, float seconds, Ease e = Ease::Linear);
    // Move a scene object to a world position.
    TweenSequence& moveTo(Vec3 worldPosition, float seconds, Ease e = Ease::Linear);
    TweenSequence& wait(float seconds);
    TweenSequence& onComplete(std::function<void()> fn);

    struct Step;
    struct Impl;
    std::shared_ptr<Impl> impl;
};

class Tweens {
public:
    // Errors of moves (a UI move of an object without a UIRect) go to `log`.
    explicit Tweens(Log& log) : log_(log) {}
    TweenSequence sequence(Object& target);
    void advance(float dt);
    // Drops the sequences of a target (also done automatically once it is destroyed).
    void kill(Object& target);
    std::size_t activeCount() const { return running_.size(); }

private:
    Log& log_;
    std::vector<std::shared_ptr<TweenSequence::Impl>> running_;
};

} // namespace wr
