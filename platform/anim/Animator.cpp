/*
 * Playback turns on one clock, the time in the current state. Each advance moves that clock, calls
 * the clip events it passed, and may go on into the next state within the same frame. Entering a
 * state resets the clock and raises a counter, which is how the event loop notices that a called
 * operation has started a state. The current state points into the controller asset, which the
 * shared pointer keeps alive.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/AnimatorControllers.h"
#include "platform/log/Log.h"
#include "platform/scene/Host.h"

namespace wr {

namespace {
// A chain of short non-looping states, or a huge frame time, must not stall a frame.
constexpr int kMaxEntriesPerAdvance = 16;
constexpr int kMaxLoopsPerAdvance = 64;
} // namespace

const AnimationClip* Animator::clipOf(const AnimatorState& s) const {
    if (override_)
        if (auto it = override_->clips.find(s.name); it != override_->clips.end()) return &it->second;
    return &s.clip;
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = currentClip();
    if (!clip) return 0;
    // The clock of a looping clip keeps growing, so the remainder gives the place: 2.5 s into a 1
    // s loop reads 0.5.
    if (clip->loop) return std::fmod(time_, clip->length) / clip->length;
    return std::min(time_ / clip->length, 1.0f);
}

std::string Animator::describe() const { return "Animator on '" + object().name + "'"; }

bool Animator::ensureAsset() {
    if (!loaded_ && !controller.empty() && object().world()) {
        // Set before the load, so a controller that failed is not asked for again on every
        // advance.
        loaded_ = true;
        asset_ = world().animations().get(controller);
    }
    return asset_ != nullptr;
}

void Animator::onCreate() {
    if (!ensureAsset() || current_) return;
    if (const AnimatorState* s = asset_->find(asset_->defaultState)) enter(*s);
}

void Animator::onEnable() { world().registerAdvancer(*this); }

void Animator::onDisable() { world().unregisterAdvancer(*this); }

void Animator::play(std::string_view state) {
    if (!object().world()) return;  // a template's animator never plays
    if (!ensureAsset()) {
        world().log().engineError(describe() + " cannot play \"" + std::string(state) + "\": " +
                                  (controller.empty() ? "it has no controller" : "controller \"" + controller + "\" did not load"));
        return;
    }
    const AnimatorState* s = asset_->find(state);
    if (!s) {
        world().log().engineError(describe() + ": no state \"" + std::string(state) + "\" in controller \"" +
                                  controller + "\"");
        return;
    }
    enter(*s);
}

void Animator::enter(const AnimatorState& s) {
    current_ = &s;
    state_ = s.name;
    time_ = 0;
    fresh_ = true;
    ++generation_;
}

void Animator::onAdvance(float dt) {
    if (!current_ && ensureAsset())
        if (const AnimatorState* s = asset_->find(asset_->defaultState)) enter(*s);
    float left = dt;  // unscaled seconds still to play this frame
    for (int entries = 0; current_ && entries < kMaxEntriesPerAdvance; ++entries) {
        const AnimationClip& clip = *clipOf(*current_);
        const float rate = std::max(0.0f, speed * current_->speed);
        const float from = time_;
        const float to = from + left * rate;
        // The test on the start time lets a clip end only once; while it holds its last frame,
        // later advances start at or past the length.
        const bool ends = !clip.loop && from < clip.length && to >= clip.length;
        const bool includeFrom = fresh_;
        // Stored before the events fire; otherwise it would overwrite the 0 set by an operation
        // that calls play().
        time_ = to;
        fresh_ = false;
        if (!fireEvents(clip, from, to, includeFrom)) return;
        if (!ends || current_->next.empty()) return;
        // Back to unscaled seconds, as the next state has its own speed. With 0.5 s to play, rate
        // 2 and a 0.6 s clip, the clock reaches 1.0 and (1.0 - 0.6) / 2 = 0.2 s carry over. The
        // rate is above 0 here, since the clock had to move to cross the end.
        left = (to - clip.length) / rate;
        enter(*asset_->find(current_->next));  // checked when the controller was loaded
    }
}

bool Animator::fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty()) return true;
    struct Due {
        float at;
        const ClipEvent* event;
    };
    std::vector<Due> due;
    const float len = clip.length;
    float first = 0;
    float last = 0;
    if (clip.loop) {
        last = std::floor(to / len);
        // A jump from loop 0 to loop 100 starts at loop 36; events of the loops before it are
        // dropped.
        first = std::max(std::floor(from / len), last - kMaxLoopsPerAdvance);
    } else {
        to = std::min(to, len);
    }
    for (float loop = first; loop <= last; ++loop)
        for (const ClipEvent& e : clip.events) {
            const float at = loop * len + e.time;
            // An event exactly at the old clock value already fired in the previous advance, so it
            // counts only right after entry.
            if ((at > from || (includeFrom && at >= from)) && at <= to) due.push_back({at, &e});
        }
    // A clip may list its events out of time order; those due at the same time keep the order they
    // were collected in.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    const unsigned generation = generation_;
    for (const Due& d : due) {
        call(d.event->method);
        if (generation_ != generation || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::call(const std::string& method) {
    bool called = false;
    bool needsArgument = false;
    const auto components = object().components();  // an operation may add components
    for (const auto& c : components) {
        if (c->isDestroyed() || !c->type()) continue;
        const MethodInfo* m = c->type()->findMethod(method);
        if (!m) continue;
        if (m->arg != EventArg::Kind::None) {
            needsArgument = true;
            continue;
        }
        m->invoke(*c, EventArg{});
        called = true;
    }
    // Each operation name is logged once per animator, or an event in a looping clip would repeat
    // the error every loop.
    if (called || !reported_.insert(method).second) return;
    world().log().engineError(describe() + ": clip event of state \"" + state_ + "\" calls \"" + method + "\", " +
                              (needsArgument ? "which takes an argument (clip events pass none)"
                                             : "which no component on the object has"));
}

} // namespace wr
