#pragma once
// The device's vibration: the desktop front-end renders it as a short shake of the window's
// picture, headless runs count it.
namespace wr {

class Vibration {
public:
    virtual ~Vibration() = default;

    // Prepares the service; called once at start-up, before the first vibrate().
    virtual void initialize() = 0;
    virtual void vibrate(int milliseconds) = 0;
};

} // namespace wr
