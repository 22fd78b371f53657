#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/Object.h"
#include "platform/ui/UIRect.h"

namespace wr {

namespace {
constexpr float kBack = 1.70158f;  // the usual overshoot of the back curves
constexpr float kPi = 3.14159265f;
// Frame times summed in float land a hair short of round durations.
constexpr float kTimeSlack = 1e-5f;
} // namespace

float ease(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = t - 1;
    switch (e) {
    case Ease::Linear: break;
    case Ease::OutBack: return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::OutQuad: return 1 - u * u;
    case Ease::InQuad: return t * t;
    case Ease::OutCubic: return 1 + u * u * u;
    }
    return t;
}

struct TweenSequence::Step {
    enum class Kind { MoveUI, MoveUITo, ScaleUI, MoveTo, Wait };
    Kind kind = Kind::Wait;
    Vec3 value{0, 0, 0};  // delta or canvas point (x, y), scale (x) or world position
    float seconds = 0;
    Ease ease = Ease::Linear;
    // Captured when the step begins.
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
};

struct TweenSequence::Impl {
    Log* log = nullptr;
    Ref<Object> target;
    std::string targetName;
    std::vector<Step> steps;
    std::function<void()> done;
    std::size_t current = 0;
    float elapsed = 0;   // seconds into the current step
    bool begun = false;  // the current step captured its start
    bool killed = false;

    void add(Step::Kind kind, Vec3 value, float seconds, Ease e) {
        Step s;
        s.kind = kind;
        s.value = value;
        s.seconds = std::max(0.0f, seconds);
        s.ease = e;
        steps.push_back(s);
    }

    // Plays `dt` seconds; true once every step is done.
    bool advance(float dt) {
        while (current < steps.size()) {
            Step& s = steps[current];
            if (!begun) begin(s);
            elapsed += dt;
            if (elapsed + kTimeSlack < s.seconds) {
                apply(s, ease(s.ease, elapsed / s.seconds));
                return false;
            }
            apply(s, 1.0f);
            dt = std::max(0.0f, elapsed - s.seconds);  // the rest carries into the next step
            ++current;
            elapsed = 0;
            begun = false;
        }
        return true;
    }

    // The target's UI element, or nullptr with an error line (the step then only waits).
    UIRect* rectFor(Step& s) {
        UIRect* r = target->getComponent<UIRect>();
        if (!r) {
            log->engineError("tween on '" + targetName + "': " +
                                     (s.kind == Step::Kind::ScaleUI ? "scaleUI" : "moveUI") +
                                     " needs a UI element (a UIRect); the step only waits");
            s.kind = Step::Kind::Wait;
        }
        return r;
    }

    // The offset change that puts the element's centre on a canvas point. Offsets are in the
    // parent's frame, which scaled parents shrink or grow, so measure canvas pixels per unit.
    static Vec2 offsetToCentre(UIRect& r, Vec2 canvasPoint) {
        const Vec2 centre = r.canvasRect().center();
        r.offset += Vec2(1, 1);
        const Vec2 perUnit = r.canvasRect().center() - centre;
        r.offset -= Vec2(1, 1);
        const Vec2 delta = canvasPoint - centre;
        return {std::abs(perUnit.x) > 1e-6f ? delta.x / perUnit.x : 0.0f,
                std::abs(perUnit.y) > 1e-6f ? delta.y / perUnit.y : 0.0f};
    }

    void begin(Step& s) {
        begun = true;
        switch (s.kind) {
        case Step::Kind::MoveUI:
            if (UIRect* r = rectFor(s)) {
                s.from = Vec3(r->offset, 0);
                s.to = s.from + s.value;
            }
            break;
        case Step::Kind::MoveUITo:
            if (UIRect* r = rectFor(s)) {
                s.from = Vec3(r->offset, 0);
                s.to = s.from + Vec3(offsetToCentre(*r, Vec2(s.value)), 0);
            }
            break;
        case Step::Kind::ScaleUI:
            if (UIRect* r = rectFor(s)) {
                s.from = Vec3(r->scale, 0, 0);
                s.to = s.value;
            }
            break;
        case Step::Kind::MoveTo:
            s.from = target->position();
            s.to = s.value;
            break;
        case Step::Kind::Wait: break;
        }
    }

    void apply(const Step& s, float e) {
        const Vec3 v = s.from + (s.to - s.from) * e;  // unclamped: back curves overshoot
        switch (s.kind) {
        case Step::Kind::MoveUI:
        case Step::Kind::MoveUITo:
            if (UIRect* r = target->getComponent<UIRect>()) r->offset = Vec2(v);
            break;
        case Step::Kind::ScaleUI:
            if (UIRect* r = target->getComponent<UIRect>()) r->scale = v.x;
            break;
        case Step::Kind::MoveTo: target->setPosition(v); break;
        case Step::Kind::Wait: break;
        }
    }
};

TweenSequence& TweenSequence::moveUI(Vec2 delta, float seconds, Ease e) {
    impl->add(Step::Kind::MoveUI, Vec3(delta, 0), seconds, e);
    return *this;
}

TweenSequence& TweenSequence::moveUITo(Vec2 canvasPoint, float seconds, Ease e) {
    impl->add(Step::Kind::MoveUITo, Vec3(canvasPoint, 0), seconds, e);
    return *this;
}

TweenSequence& TweenSequence::scaleUI(float to, float seconds, Ease e) {
    impl->add(Step::Kind::ScaleUI, Vec3(to, 0, 0), seconds, e);
    return *this;
}

TweenSequence& TweenSequence::moveTo(Vec3 worldPosition, float seconds, Ease e) {
    impl->add(Step::Kind::MoveTo, worldPosition, seconds, e);
    return *this;
}

TweenSequence& TweenSequence::wait(float seconds) {
    impl->add(Step::Kind::Wait, Vec3(0), seconds, Ease::Linear);
    return *this;
}

TweenSequence& TweenSequence::onComplete(std::function<void()> fn) {
    impl->done = std::move(fn);
    return *this;
}

TweenSequence Tweens::sequence(Object& target) {
    auto impl = std::make_shared<TweenSequence::Impl>();
    impl->log = &log_;
    impl->target = target.ref();
    impl->targetName = target.name;
    running_.push_back(impl);
    TweenSequence s;
    s.impl = std::move(impl);
    return s;
}

void Tweens::advance(float dt) {
    // Callbacks may start or kill sequences: walk the ones running when the frame's turn began.
    const auto list = running_;
    for (const auto& seq : list) {
        if (seq->killed) continue;
        const Object* target = seq->target.get();
        const bool alive = target && !target->isDestroyed();
        if (alive && !seq->advance(dt)) continue;
        // Done, or its target is gone: then it ends silently.
        seq->killed = true;
        std::erase(running_, seq);
        if (alive && seq->done) seq->done();
    }
}

void Tweens::kill(Object& target) {
    for (auto& seq : running_)
        if (seq->target.get() == &target) seq->killed = true;
    std::erase_if(running_, [](const auto& seq) { return seq->killed; });
}

} // namespace wr
