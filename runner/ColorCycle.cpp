#include "runner/ColorCycle.h"

#include <algorithm>

namespace wr {

namespace {

Color lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

} // namespace

void ColorCycle::step(float& timeLeft, float givenTime, int& colorIndex, const std::vector<Color>& targets, float dt,
                      Color* colour) {
    if (timeLeft <= 0) {
        const int last = static_cast<int>(targets.size()) - 1;
        colorIndex = colorIndex >= last ? 0 : colorIndex + 1;
        timeLeft = givenTime;
        return;
    }
    // An index outside the list (set so in the editor) tints nothing until the next switch.
    const bool validTarget = colorIndex >= 0 && colorIndex < static_cast<int>(targets.size());
    if (colour && validTarget) {
        const float t = std::clamp(dt / timeLeft, 0.0f, 1.0f);
        *colour = lerp(*colour, targets[static_cast<std::size_t>(colorIndex)], t);
    }
    timeLeft -= dt;
}

} // namespace wr
