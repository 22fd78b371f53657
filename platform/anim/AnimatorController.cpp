/*
 * Finds a state by name; the result points into the states vector, so changing that vector can
 * invalidate it.
 */
#include "platform/anim/AnimatorController.h"

namespace wr {

const AnimatorState* AnimatorController::find(std::string_view state) const {
    for (const auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

} // namespace wr
