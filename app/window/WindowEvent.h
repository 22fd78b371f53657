#pragma once
// Input and window happenings, translated from SDL into plain values for the engine's input.
// Positions are window pixels (top-left origin); multiply by Window::pixelRatio() for framebuffer
// pixels on high-density screens.
#include <cstdint>
#include <string>

namespace wr {

enum class Key : std::uint8_t {
    Unknown,
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    Space,
    Enter,
    Escape,
    Backspace,
    Delete,
    Tab,
    Home,
    End,
    F11,
};

struct WindowEvent {
    enum class Type : std::uint8_t {
        Quit,        // window closed, or Ctrl-C in the terminal
        PointerDown, // mouse button pressed
        PointerMove,
        PointerUp,
        TouchDown, // a finger on a touch screen
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        TextInput, // typed text, UTF-8
        FocusLost,
        FocusGained,
        Minimized,
        Restored,
        Resized, // width and height hold the new framebuffer size
    };

    Type type = Type::Quit;
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f; // movement since the previous move event
    float dy = 0.0f;
    int button = 0;          // 1 left, 2 middle, 3 right
    bool leftHeld = false;   // PointerMove: the left button is down
    std::int64_t finger = 0; // touch events
    Key key = Key::Unknown;
    bool repeat = false; // KeyDown from holding the key
    std::string text;    // TextInput
    int width = 0;       // Resized
    int height = 0;
};

} // namespace wr
