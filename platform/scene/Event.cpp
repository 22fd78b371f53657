/*
 * Calls an event's wired operations first, then its run-time listeners, which are all stored in
 * one form that takes the event's value.
 */
#include "platform/scene/Event.h"

#include "platform/scene/Component.h"

namespace wr {

void Event::invoke(const EventArg& value) const {
    // Copies: a call may change this event's own listeners.
    auto calls_ = calls;
    for (const auto& c : calls_) {
        Component* target = c.target.get();
        if (!target || !c.resolved) continue;
        c.resolved->invoke(*target, c.passDynamic ? value : c.arg);
    }
    // Copied only now, so a listener added by a wired call still hears this event, while one added
    // by a listener waits for the next.
    auto listeners = listeners_;
    for (const auto& l : listeners) l(value);
}

void Event::addListener(std::function<void()> fn) {
    listeners_.push_back([fn = std::move(fn)](const EventArg&) { fn(); });
}

void Event::addValueListener(std::function<void(float)> fn) {
    // A value that is not a number arrives as 0, the default of EventArg::number.
    listeners_.push_back([fn = std::move(fn)](const EventArg& a) { fn(static_cast<float>(a.number)); });
}

} // namespace wr
