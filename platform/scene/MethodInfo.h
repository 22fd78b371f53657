#pragma once
// An operation of a component reachable by name (wired event calls, animation clip events): what
// it takes and how to call it. Component types declare theirs next to their fields (reflect/).
#include <functional>
#include <string>

#include "platform/scene/EventArg.h"

namespace wr {

class Component;

struct MethodInfo {
    std::string name;
    EventArg::Kind arg = EventArg::Kind::None;  // what the operation takes
    std::function<void(Component&, const EventArg&)> invoke;
};

} // namespace wr
