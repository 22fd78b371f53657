#pragma once
// An event: calls wired in the editor (target component, operation name, at most one argument)
// and listeners added at run time. Removing all listeners removes only the run-time ones.
#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/FieldTraits.h"
#include "platform/scene/EventArg.h"

namespace wr {

struct MethodInfo;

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
    // Copies carry the wired calls only: run-time listeners belong to the original.
    Event(const Event& o) : calls(o.calls) {}
    Event& operator=(const Event& o) {
        calls = o.calls;
        listeners_.clear();
        return *this;
    }

    void invoke(const EventArg& value = {}) const;
    void invoke(float value) const { invoke(EventArg::of(static_cast<double>(value))); }

    void addListener(std::function<void()> fn);
    void addValueListener(std::function<void(float)> fn);
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    std::vector<WiredCall> calls;

private:
    std::vector<Listener> listeners_;
};

template <>
struct FieldTraits<Event> {
    static void load(Event& v, const Node& n, LoadContext& ctx);
    static void save(const Event& v, NodeOut o, const SaveContext& s);
    static void remap(Event& v, const RemapTable& m);
};

} // namespace wr
