#pragma once
// An event: calls wired in the editor (target component, operation name, at most one argument)
// and listeners added at run time. Removing all listeners removes only the run-time ones.
//
// In a file, a wired call is {"target": "#id" or "#id:Type", "method": "Name"} with either
// "arg" (a number, true/false, a text, or a "#id"/"@template" reference for a scene object) or
// "dynamic": true (hand on the event's own value). The file is refused when the target has no such
// operation, or when what the call gives (nothing, the arg, or the event's value) is not the
// kind of argument the operation takes (platform/reflect/FieldTraits.h reads and writes them).
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/EventArg.h"
#include "platform/scene/MethodInfo.h"
#include "platform/scene/Ref.h"

namespace wr {

class Component;

struct WiredCall {
    Ref<Component> target;
    std::string method;
    EventArg arg;                       // used when the operation takes an argument
    bool passDynamic = false;           // pass the event's own value (a slider's) instead of arg
    const MethodInfo* resolved = nullptr;
};

class Event {
public:
    using Listener = std::function<void(const EventArg&)>;

    Event() = default;
    // `passes`: the kind of value the owner invokes it with (a slider's number, a field's text),
    // which wired calls marked "dynamic" hand on; None for an event that passes nothing.
    explicit Event(EventArg::Kind passes) : passes_(passes) {}
    // Copies carry the wired calls only: run-time listeners belong to the original.
    Event(const Event& o) : calls(o.calls), passes_(o.passes_) {}
    Event& operator=(const Event& o) {
        calls = o.calls;
        passes_ = o.passes_;
        listeners_.clear();
        return *this;
    }

    EventArg::Kind passes() const { return passes_; }

    void invoke(const EventArg& value = {}) const;
    void invoke(float value) const { invoke(EventArg::of(static_cast<double>(value))); }

    void addListener(std::function<void()> fn);
    void addValueListener(std::function<void(float)> fn);
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    std::vector<WiredCall> calls;

private:
    EventArg::Kind passes_ = EventArg::Kind::None;
    std::vector<Listener> listeners_;
};

} // namespace wr
