#pragma once
// The browser's side of the window: the page's <canvas id="canvas"> with a WebGL2 context, and its
// input through emscripten's html5.h, reported as the desktop window reports them (WindowEvent).
//
// Does: a WebGL2 context (no anti-aliasing, depth buffer, opaque), the drawing size kept at the
// canvas' CSS size times the device pixel ratio (checked every frame, so zoom and rotation are
// followed), touches (each changed finger once; the browser makes no mouse events from them),
// the mouse (left button; leaving the canvas lifts it), keys (arrows, A/D/W/S, Space, Enter, Esc,
// Backspace, Delete, Tab, Home, End, F11) and typed characters, and focus and visibility (a hidden
// tab counts as focus lost). Keys the game uses do not scroll the page.
// Does not: several canvases, the mouse wheel, game pads, an on-screen keyboard, pointer lock.
#include <deque>
#include <memory>
#include <string>

#include "app/window/WindowEvent.h"

namespace wr {

class WebCanvas {
public:
    // Makes the WebGL2 context current, or returns null and says why in `error` (no WebGL2).
    static std::unique_ptr<WebCanvas> open(std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Next pending event; false when there is none. Sizes are checked first: a new size comes as
    // a Resized event.
    bool poll(WindowEvent& event);
    int framebufferWidth() const { return width_; }
    int framebufferHeight() const { return height_; }
    float pixelRatio() const { return ratio_; }

    // Called from html5.h's callbacks.
    void push(WindowEvent event) { events_.push_back(std::move(event)); }

private:
    WebCanvas() = default;
    void listen();
    void checkSize();

    int context_ = 0;
    int width_ = 0; // drawing pixels
    int height_ = 0;
    float ratio_ = 1.0f; // drawing pixels per CSS pixel
    std::deque<WindowEvent> events_;
};

} // namespace wr
