/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's events into WindowEvent
 * values. open() checks the video driver, creates window and context, and then checks the version
 * really given; each failure returns null with a message for the player. Afterwards poll() draws
 * events from SDL's queue through translate(), and swap() shows a finished frame. Window sizes and
 * pointer positions are in window units, framebuffer sizes in pixels, and pixelRatio() links the
 * two.
 */
#include "app/window/Window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>

namespace wr {

namespace {

constexpr unsigned kGlVersion = 0x1F02;  // GL_VERSION
constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

// Reads a glGetString value from the current context without linking an OpenGL loader here.
std::string glString(unsigned name) {
    using GetString = const unsigned char* (*)(unsigned);
    // The lookup goes through SDL and needs a current context; without a result the text is
    // "unknown", which the version check in open() reads as 0 and refuses.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(name) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "unknown";
}

// Uses SDL's last error, so it must be called before another SDL call can replace that text.
std::string noDisplayMessage() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string where = std::string("DISPLAY=") + (display ? display : "(unset)") +
                        ", WAYLAND_DISPLAY=" + (wayland ? wayland : "(unset)");
    return "no display available (" + std::string(SDL_GetError()) + "; " + where +
           "). Start the game from a desktop session, or run it without a window with --headless.";
}

// The version a plain context offers, to name it when 3.3 core is refused.
std::string offeredGlVersion(SDL_Window* window) {
    // Clears the 3.3 core request, so the driver may give whatever it has by default. The context
    // serves only to read the names and is deleted again.
    SDL_GL_ResetAttributes();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return "none (" + std::string(SDL_GetError()) + ")";
    std::string found = glString(kGlVersion) + " on " + glString(kGlRenderer);
    SDL_GL_DeleteContext(context);
    return found;
}

// Without a display SDL falls back to drivers that show nothing; those count only when asked for
// by name in SDL_VIDEODRIVER (SDL_VIDEODRIVER=offscreen renders without any display).
bool usableVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // An invisible driver passes only if the variable holds exactly its name.
    return requested && name == requested;
}

// atoi stops at the first character that is not a digit, so "4.6.0 Mesa" gives 4, and text without
// a leading number gives 0.
int majorVersion(const std::string& version) { return std::atoi(version.c_str()); }

// Reads the digits after the first dot: 6 for "4.6.0 Mesa", and 0 when there is no dot.
int minorVersion(const std::string& version) {
    auto dot = version.find('.');
    return dot == std::string::npos ? 0 : std::atoi(version.c_str() + dot + 1);
}

// Maps key codes, which follow the keyboard layout, so the letter keys go by their letter and not
// by their place on the keyboard. Both Enter keys give the same Key.
Key translateKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_a: return Key::A;
    case SDLK_d: return Key::D;
    case SDLK_w: return Key::W;
    case SDLK_s: return Key::S;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_F11: return Key::F11;
    default: return Key::Unknown;
    }
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = noDisplayMessage();
        return nullptr;
    }
    if (!usableVideoDriver()) {
        // Puts the reason where noDisplayMessage() looks for it; the message is built before the
        // subsystem is shut down.
        SDL_SetError("only SDL's invisible '%s' video driver is available", SDL_GetCurrentVideoDriver());
        error = noDisplayMessage();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Created only once video is running, because the destructor shuts the subsystem down. From
    // here on an early return cleans up through it.
    std::unique_ptr<Window> self(new Window());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, config.multisamples > 0 ? 1 : 0);
    // A negative sample count is treated as 0, which turns multisampling off.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, std::max(config.multisamples, 0));

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // This mode covers the desktop at its current resolution instead of switching the display to
    // the configured size.
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    self->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                     config.height, flags);
    if (!self->window_) {
        error = noDisplayMessage();
        return nullptr;
    }
    self->fullscreen_ = config.fullscreen;
    self->context_ = SDL_GL_CreateContext(self->window_);
    // Creating the context also makes it current, which glString() relies on.
    std::string version = self->context_ ? glString(kGlVersion) : "";
    // Major and minor become one number: 3.3 gives 33 and passes, 4.6 gives 46, and 3.2 gives 32
    // and is refused.
    if (!self->context_ || majorVersion(version) * 10 + minorVersion(version) < 33) {
        // When the context was refused there is no version to read, so a plain one is tried to
        // name what the display has.
        std::string found = self->context_ ? version + " on " + glString(kGlRenderer) : offeredGlVersion(self->window_);
        error = "OpenGL 3.3 core profile is needed, but the display offers OpenGL " + found +
                ". Update the graphics driver, set LIBGL_ALWAYS_SOFTWARE=1 for Mesa's software renderer, "
                "or run without a window with --headless.";
        return nullptr;
    }
    self->glDescription_ = "OpenGL " + version + " on " + glString(kGlRenderer);
    // True only when vsync was asked for and the driver accepted it, so a refusal shows up as
    // false.
    self->vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // Set explicitly, since a driver may start with vsync on.
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    return self;
}

// The context goes before its window, and the subsystem last. Both checks matter for a window that
// open() gave up on halfway.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    // The flag 0 returns to a normal window.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// In Hz, or 0 when the display or its mode cannot be found; SDL also uses 0 for a rate it does not
// know.
int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

// In pixels, which on a high-density display can be more than width(): a window 800 wide may have
// 1600.
int Window::framebufferWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::framebufferHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Pixels per window unit, 2.0 for 1600 pixels over 800 units; a width of 0 gives 1 instead of a
// division by zero.
float Window::pixelRatio() const {
    int w = width();
    return w > 0 ? static_cast<float>(framebufferWidth()) / static_cast<float>(w) : 1.0f;
}

// Goes past events the game has no use for, so false means the queue is empty and not that one
// event was ignored. Call it until it returns false.
bool Window::poll(WindowEvent& event) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (translate(&e, event)) return true;
    return false;
}

// sdlEvent must point to an SDL_Event. Returns true when out holds an event to deliver.
bool Window::translate(const void* sdlEvent, WindowEvent& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    // Clears what an earlier event left, so fields a case does not set keep their defaults.
    out = WindowEvent{};
    using T = WindowEvent::Type;
    switch (e.type) {
    case SDL_QUIT: out.type = T::Quit; return true;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: out.type = T::FocusLost; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = T::FocusGained; return true;
        case SDL_WINDOWEVENT_MINIMIZED: out.type = T::Minimized; return true;
        case SDL_WINDOWEVENT_RESTORED: out.type = T::Restored; return true;
        // SDL sends this for sizes changed by the program as well as by the user, so a fullscreen
        // switch is covered too. The size is given in framebuffer pixels.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.type = T::Resized;
            out.width = framebufferWidth();
            out.height = framebufferHeight();
            return true;
        default: return false;
        }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also makes mouse events out of touches; they are dropped because the finger cases
        // below already report the touch.
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
        out.x = static_cast<float>(e.button.x);
        out.y = static_cast<float>(e.button.y);
        out.button = e.button.button;
        return true;
    case SDL_MOUSEMOTION:
        // The same filter as for the buttons, so a dragging finger does not move the pointer as
        // well.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        out.type = T::PointerMove;
        out.x = static_cast<float>(e.motion.x);
        out.y = static_cast<float>(e.motion.y);
        out.dx = static_cast<float>(e.motion.xrel);
        out.dy = static_cast<float>(e.motion.yrel);
        // Taken from the button state that comes with the motion, so no press has to be
        // remembered.
        out.leftHeld = (e.motion.state & SDL_BUTTON_LMASK) != 0;
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        out.type = e.type == SDL_FINGERDOWN ? T::TouchDown : e.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove;
        // SDL gives finger positions and movements as fractions of the window, so they are scaled
        // to the units the mouse uses: 0.25 across a window 800 wide is 200.
        auto w = static_cast<float>(width()), h = static_cast<float>(height());
        out.x = e.tfinger.x * w;
        out.y = e.tfinger.y * h;
        out.dx = e.tfinger.dx * w;
        out.dy = e.tfinger.dy * h;
        out.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
        // Keys without a mapping are still delivered, as Key::Unknown.
        out.key = translateKey(e.key.keysym.sym);
        out.repeat = e.key.repeat != 0;
        // Only the first press switches, or holding F11 would flip the window back and forth. The
        // key event still reaches the caller.
        if (out.key == Key::F11 && e.type == SDL_KEYDOWN && !out.repeat) toggleFullscreen();
        return true;
    // Typed text comes separately from the key events, as UTF-8 with layout and shift already
    // applied.
    case SDL_TEXTINPUT:
        out.type = T::TextInput;
        out.text = e.text.text;
        return true;
    default: return false;
    }
}

} // namespace wr
