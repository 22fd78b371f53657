#pragma once
// What a window's input events do in the game, the same for every front-end that reports them as
// WindowEvent: the left mouse button and each touch finger become pointers (the mouse is pointer
// 0, fingers follow it), the arrow keys and A / D steer (the newest key held wins), Esc, Enter and
// Backspace press the screen's buttons (KeyActions), typed text goes to the game, and losing or
// regaining focus (or being hidden, minimised, restored) tells the application.
// Quit and Resized are the front-end's own business and are ignored here.
#include <vector>

#include "app/window/WindowEvent.h"

namespace wr {

class World;

class WindowInput {
public:
    explicit WindowInput(World& world) : world_(world) {}

    // `pixelRatio`: framebuffer pixels per window pixel (event positions are window pixels).
    void apply(const WindowEvent& event, float pixelRatio);
    // Call before each step: hands the held steering key to the engine's input.
    void beforeStep();

private:
    void keyDown(const WindowEvent& event);
    void steerDown(int direction);
    void steerUp(int direction);
    static int fingerId(long long finger) { return 1 + static_cast<int>(finger & 0xffff); }

    World& world_;
    std::vector<int> steer_; // held steering directions, newest last
};

} // namespace wr
