/*
 * Turns a vibration request into a deadline and, until it passes, derives a fading camera offset
 * from the clock.
 */
#include "app/desktop/ShakeVibration.h"

#include <algorithm>
#include <cmath>

namespace wr {

void ShakeVibration::vibrate(int milliseconds) {
    // A new request replaces the deadline, even a later one.
    until_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(milliseconds, 60));
    ++count_;
}

Vec3 ShakeVibration::offset() const {
    const auto now = std::chrono::steady_clock::now();
    if (now >= until_) return Vec3(0);
    const double left = std::chrono::duration<double>(until_ - now).count();
    const double t = std::chrono::duration<double>(now.time_since_epoch()).count();
    // Stays at 0.12 until 0.08 s remain, then falls linearly: 0.04 s left gives 0.06.
    const float amp = static_cast<float>(std::min(left * 1.5, 0.12));
    return Vec3(amp * static_cast<float>(std::sin(t * 90.0)), amp * static_cast<float>(std::cos(t * 70.0)), 0);
}

} // namespace wr
