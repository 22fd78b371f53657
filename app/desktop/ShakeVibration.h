#pragma once
// The window's vibration: a short shake of the picture, as long as the game asks for.
#include <chrono>

#include "platform/services/Vibration.h"
#include "platform/scene/Math.h"

namespace wr {

class ShakeVibration final : public Vibration {
public:
    void initialize() override {}
    void vibrate(int milliseconds) override;
    // Camera offset (world units) to apply this frame; zero when not shaking.
    Vec3 offset() const;
    int count() const { return count_; }

private:
    std::chrono::steady_clock::time_point until_{};
    int count_ = 0;
};

} // namespace wr
