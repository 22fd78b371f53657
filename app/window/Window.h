#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context.
//
// Does: opening with clear errors (no display, OpenGL too old), resizing, F11 full-screen toggle
// (handled here and still reported as a key), vsync, swapping, and translating SDL's events into
// WindowEvent (mouse, touch, keys, text, focus, minimise, quit). Mouse events that SDL makes up
// from touches are dropped, so a touch is reported once.
// Does not: game controllers, mouse wheel, several windows, an on-screen keyboard. It starts and
// stops only SDL's video part, so an audio back-end may use SDL beside it.
#include <memory>
#include <string>

#include "app/window/WindowEvent.h"

struct SDL_Window;

namespace wr {

struct WindowConfig {
    std::string title = "Word Runner";
    int width = 540; // window pixels
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    int multisamples = 0; // anti-aliasing samples per pixel (0 = off); costly on a software renderer
};

class Window {
public:
    // Opens the window and makes its GL context current, or returns null and says why in `error`
    // (the caller prints it and exits non-zero).
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Next pending event; false when there is none.
    bool poll(WindowEvent& event);
    void swap();

    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    int width() const; // window pixels
    int height() const;
    int framebufferWidth() const; // pixels to render
    int framebufferHeight() const;
    float pixelRatio() const; // framebuffer pixels per window pixel
    bool vsync() const { return vsync_; }
    // Refresh rate in Hz of the display mode the window is on; 0 when the display does not say.
    int refreshRate() const;
    // The GL version and renderer strings of the context, for the log.
    const std::string& glDescription() const { return glDescription_; }

private:
    Window() = default;
    bool translate(const void* sdlEvent, WindowEvent& out);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    std::string glDescription_;
};

} // namespace wr
