/*
 * Counts vibration requests and keeps the latest duration, with no device call.
 */
#include "platform/services/CountingVibration.h"

namespace wr {

void CountingVibration::initialize() { initialized_ = true; }

void CountingVibration::vibrate(int milliseconds) {
    ++count_;
    lastMilliseconds_ = milliseconds;
}

} // namespace wr
