#pragma once
// Vibration for headless runs and tests: nothing shakes, the calls are counted.
#include "platform/services/Vibration.h"

namespace wr {

class CountingVibration : public Vibration {
public:
    void initialize() override;
    void vibrate(int milliseconds) override;

    bool initialized() const { return initialized_; }
    int count() const { return count_; }
    int lastMilliseconds() const { return lastMilliseconds_; } // 0 before the first call

private:
    bool initialized_ = false;
    int count_ = 0;
    int lastMilliseconds_ = 0;
};

} // namespace wr
