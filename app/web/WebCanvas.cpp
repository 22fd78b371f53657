/*
 * Opens a WebGL2 context on the page's canvas and turns browser callbacks into a queue of
 * WindowEvents. open() creates the context, queues the first size and only then registers the
 * listeners; from there the callbacks push events and poll hands them out oldest first. Each
 * callback gets the WebCanvas as its user pointer, and its return value tells the browser whether
 * to drop its own handling of the event.
 */
#include "app/web/WebCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <emscripten/html5.h>

namespace wr {

namespace {

constexpr const char* kCanvas = "#canvas";

// Compares `code`, which names the key's position and not its letter, so the W, A, S, D block
// stays in place on other keyboard layouts.
Key keyOf(const EmscriptenKeyboardEvent& e) {
    static constexpr struct {
        const char* code;
        Key key;
    } kKeys[] = {
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},  {"ArrowDown", Key::Down},
        {"KeyA", Key::A},         {"KeyD", Key::D},           {"KeyW", Key::W},      {"KeyS", Key::S},
        {"Space", Key::Space},    {"Enter", Key::Enter},      {"NumpadEnter", Key::Enter},
        {"Escape", Key::Escape},  {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
        {"Tab", Key::Tab},        {"Home", Key::Home},        {"End", Key::End},     {"F11", Key::F11},
    };
    for (const auto& k : kKeys)
        if (std::strcmp(e.code, k.code) == 0) return k.key;
    return Key::Unknown;
}

// One printable character (the browser names other keys with words: "Shift", "ArrowLeft").
bool isTypedCharacter(const EmscriptenKeyboardEvent& e) {
    // With these held the key is a shortcut, not text.
    if (e.ctrlKey || e.metaKey || e.altKey) return false;
    const auto* s = reinterpret_cast<const unsigned char*>(e.key);
    const std::size_t n = std::strlen(e.key);
    if (n == 0 || n > 4 || s[0] < 0x20 || s[0] == 0x7f) return false;
    // The first byte of a UTF-8 character tells its length. "é" starts with 0xC3, expects 2 bytes
    // and has 2, so it passes; "End" starts with an ASCII letter, expects 1 and has 3, so it is
    // refused.
    const std::size_t expected = s[0] < 0x80 ? 1 : s[0] >= 0xf0 ? 4 : s[0] >= 0xe0 ? 3 : 2;
    return n == expected;
}

WebCanvas& canvasOf(void* user) { return *static_cast<WebCanvas*>(user); }

// A cancelled touch falls into the last case and ends as TouchUp, so no finger stays down.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WindowEvent::Type kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WindowEvent::Type::TouchDown
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WindowEvent::Type::TouchMove
                                                                  : WindowEvent::Type::TouchUp;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that are merely still on the screen; reporting them would
        // repeat their last event.
        if (!t.isChanged) continue;
        WindowEvent out;
        out.type = kind;
        out.finger = t.identifier;
        out.x = static_cast<float>(t.targetX);
        out.y = static_cast<float>(t.targetY);
        canvasOf(user).push(out);
    }
    return EM_TRUE; // no mouse events made up from the touch, no scrolling or zooming
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    WindowEvent out;
    // CSS pixels from the canvas' corner, not drawing pixels; pixelRatio() is the factor between
    // them.
    out.x = static_cast<float>(e->targetX);
    out.y = static_cast<float>(e->targetY);
    out.button = e->button + 1; // html5: 0 left, 1 middle, 2 right
    out.leftHeld = (e->buttons & 1) != 0;
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN: out.type = WindowEvent::Type::PointerDown; break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE: out.type = WindowEvent::Type::PointerMove; break;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
        // Without the button held there is no drag to end. With it held, the release may happen
        // outside the canvas, where these listeners would not hear it.
        if (!out.leftHeld) return EM_FALSE;
        out.type = WindowEvent::Type::PointerUp; // a drag that leaves the canvas ends there
        // A leave event is not about a button, so the left one is filled in.
        out.button = 1;
        break;
    default: out.type = WindowEvent::Type::PointerUp; break;
    }
    canvasOf(user).push(out);
    return EM_TRUE;
}

// One key press can give two events: pressing "a" queues KeyDown with Key::A and then TextInput
// with "a". A character outside the key table gives only the text.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    const Key key = keyOf(*e);
    WindowEvent out;
    out.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
    out.key = key;
    out.repeat = e->repeat;
    if (key != Key::Unknown) canvasOf(user).push(out);
    // F11 is reported, yet left to the browser as well.
    bool used = key != Key::Unknown && key != Key::F11;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && isTypedCharacter(*e)) {
        WindowEvent text;
        text.type = WindowEvent::Type::TextInput;
        text.text = e->key;
        canvasOf(user).push(text);
        used = true;
    }
    return used ? EM_TRUE : EM_FALSE; // browser keys (reload, zoom, full screen) keep working
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* user) {
    WindowEvent out;
    out.type = type == EMSCRIPTEN_EVENT_BLUR ? WindowEvent::Type::FocusLost : WindowEvent::Type::FocusGained;
    canvasOf(user).push(out);
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    WindowEvent out;
    out.type = e->hidden ? WindowEvent::Type::Minimized : WindowEvent::Type::Restored;
    canvasOf(user).push(out);
    return EM_FALSE;
}

} // namespace

std::unique_ptr<WebCanvas> WebCanvas::open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    // Fills in every attribute, so it must come before the ones set below.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE; // too slow on software renderers, as on the desktop
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    // Failure comes back as zero or a negative error code, which goes into the message.
    if (context <= 0) {
        error = "this browser has no WebGL2 for the page's canvas (error " + std::to_string(context) + ")";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->context_ = context;
    // Done before listening, so Resized is the first event in the queue.
    canvas->checkSize(); // the first Resized tells the game the canvas' size
    canvas->listen();
    return canvas;
}

WebCanvas::~WebCanvas() {
    // Goes first, so no callback can reach this object once it is gone. It removes all listeners
    // set through html5.h, not just those of this canvas.
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// The listeners keep `this`, so the object must stay at its address until the destructor removes
// them. Keys are heard on the window because a canvas without focus gets none.
void WebCanvas::listen() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onFocus);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
}

void WebCanvas::checkSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounded to whole pixels and at least 1: a CSS width of 360 at ratio 2.625 gives 945, and a
    // collapsed canvas still has a valid size.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // The ratio is compared as a float because it is stored as one; as a double, 1.1 would differ
    // at every call. width_ and height_ start at 0, so the first call always goes on to report a
    // size.
    if (width == width_ && height == height_ && static_cast<float>(ratio) == ratio_) return;
    width_ = width;
    height_ = height;
    ratio_ = static_cast<float>(ratio);
    // Setting the size clears the canvas even when the numbers are unchanged, hence the early
    // return above.
    emscripten_set_canvas_element_size(kCanvas, width, height);
    WindowEvent resized;
    resized.type = WindowEvent::Type::Resized;
    resized.width = width;
    resized.height = height;
    events_.push_back(resized);
}

bool WebCanvas::poll(WindowEvent& event) {
    // The browser is asked for the size only once the queue is empty, so a loop that drains it
    // does not ask for every event. A new size therefore comes after input that was already
    // waiting.
    if (events_.empty()) checkSize();
    if (events_.empty()) return false;
    event = std::move(events_.front());
    events_.pop_front();
    return true;
}

} // namespace wr
