#pragma once
// The colour cycling shared by the track and sky colour changers: each physics step closes the
// fraction dt / timeLeft of the way to the target colour; the step that finds timeLeft used up
// only moves on to the next colour and starts a new GivenTime.
#include <vector>

#include "platform/scene/Math.h"

namespace wr {

struct ColorCycle {
    // `colour` may be null (nothing to tint): the time still runs down.
    static void step(float& timeLeft, float givenTime, int& colorIndex, const std::vector<Color>& targets, float dt,
                     Color* colour);
};

} // namespace wr
