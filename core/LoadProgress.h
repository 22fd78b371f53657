#pragma once
// How a background scene load is shown: the load reports 0 to 0.9 while loading, so the bar is
// full at 0.9, and the percentage is the bar's share rounded to the nearest whole number with
// halves going to the even neighbour (12.5 gives 12, 13.5 gives 14).
#include <algorithm>
#include <cmath>

namespace wr {

struct LoadProgress {
    // Single-precision, clamped to 0..1.
    static float bar(float loadProgress) { return std::clamp(loadProgress / 0.9f, 0.0f, 1.0f); }
    // nearbyint rounds halves to even in the default rounding mode.
    static int percent(float bar) { return static_cast<int>(std::nearbyint(bar * 100.0f)); }
};

} // namespace wr
