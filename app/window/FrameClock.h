#pragma once
// Real frame time for the engine: seconds between two ticks, capped so that a stall (a dragged
// window, a breakpoint) does not become one huge game step. The frame-rate cap is FramePacer's.
#include <chrono>

namespace wr {

class FrameClock {
public:
    explicit FrameClock(double maxStep = 0.1) : maxStep_(maxStep), last_(std::chrono::steady_clock::now()) {}

    // Seconds since the previous tick (or since construction), at most maxStep.
    double tick();
    // Seconds since construction, uncapped.
    double elapsed() const;

private:
    double maxStep_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_;
};

} // namespace wr
