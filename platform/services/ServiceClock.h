#pragma once
// The time the local outside services run on. In the window it is real time: ads load, count
// down and close in seconds of the wall clock. In headless runs and tests it is stepped: the
// runner moves it forward with the game's own time, so a run with the same inputs does the same
// things at the same frames.
//
// utcNow() is the wall-clock date and time the ad manager paces its ads by: the system's UTC
// clock in real time, and the launch moment plus the stepped seconds when stepped.
//
// Thread-safe: now() and utcNow() may be read from any thread; advanceTo() is for the thread that
// steps the game.
#include <atomic>
#include <chrono>

namespace wr {

class ServiceClock {
public:
    enum class Mode { Real, Stepped };
    using Utc = std::chrono::system_clock::time_point;

    explicit ServiceClock(Mode mode);

    Mode mode() const { return mode_; }
    // Seconds since the clock was made.
    double now() const;
    Utc utcNow() const;
    // Stepped only (ignored in real time): the time moves to `seconds`, never back.
    void advanceTo(double seconds);
    // The steady-clock moment at which now() reads `seconds` (real time only).
    std::chrono::steady_clock::time_point steadyAt(double seconds) const;

private:
    Mode mode_;
    std::chrono::steady_clock::time_point startSteady_;
    Utc startUtc_;
    std::atomic<double> stepped_{0};
};

} // namespace wr
