/*
 * Holds the one shared state and the list of singleton slots that a reset clears along with it.
 */
#include "core/SharedState.h"

namespace wr {

namespace {

// Built at first use, so a static InstanceRef in another source file can join during static
// initialisation, whatever the order.
std::vector<InstanceSlot*>& slots() {
    static std::vector<InstanceSlot*> all;
    return all;
}

} // namespace

SharedState& sharedState() {
    static SharedState state;
    return state;
}

void resetSharedState() {
    sharedState() = SharedState{};
    for (InstanceSlot* slot : slots()) slot->clear();
}

// Slots are never taken off the list, so a slot must live as long as the process, as static
// Instance members do.
InstanceSlot::InstanceSlot() { slots().push_back(this); }

} // namespace wr
