/*
 * Routes window events into the game. Pointer, text and focus events are passed on at once,
 * whereas steering keys only change the list of held directions, which beforeStep reads. Apply the
 * waiting events first, then call beforeStep, so that the step sees the current keys.
 */
#include "app/WindowInput.h"

#include <algorithm>

#include "app/KeyActions.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/world/World.h"

namespace wr {

void WindowInput::apply(const WindowEvent& e, float r) {
    Input& in = world_.input();
    switch (e.type) {
    case WindowEvent::Type::PointerDown:
        if (e.button == 1) in.pointerDown(0, e.x * r, e.y * r);
        break;
    case WindowEvent::Type::PointerMove:
        // Movement without the left button held is ignored, as no pointer is down then.
        if (e.leftHeld) in.pointerMove(0, e.x * r, e.y * r);
        break;
    case WindowEvent::Type::PointerUp:
        if (e.button == 1) in.pointerUp(0, e.x * r, e.y * r);
        break;
    case WindowEvent::Type::TouchDown: in.pointerDown(fingerId(e.finger), e.x * r, e.y * r); break;
    case WindowEvent::Type::TouchMove: in.pointerMove(fingerId(e.finger), e.x * r, e.y * r); break;
    case WindowEvent::Type::TouchUp: in.pointerUp(fingerId(e.finger), e.x * r, e.y * r); break;
    case WindowEvent::Type::KeyDown: keyDown(e); break;
    case WindowEvent::Type::KeyUp:
        if (e.key == Key::Left || e.key == Key::A) steerUp(-1);
        if (e.key == Key::Right || e.key == Key::D) steerUp(1);
        break;
    case WindowEvent::Type::TextInput: typeText(world_, e.text); break;
    case WindowEvent::Type::FocusLost:
    case WindowEvent::Type::Minimized: world_.app().notifyFocus(false); break;
    case WindowEvent::Type::FocusGained:
    case WindowEvent::Type::Restored: world_.app().notifyFocus(true); break;
    case WindowEvent::Type::Quit:
    case WindowEvent::Type::Resized: break;
    }
}

// Left then Right held gives -1, 1 and steers right; releasing Right steers left again, and an
// empty list gives 0.
void WindowInput::beforeStep() { world_.input().setSteerKey(steer_.empty() ? 0 : steer_.back()); }

void WindowInput::keyDown(const WindowEvent& e) {
    if (e.key == Key::Left || e.key == Key::A) steerDown(-1);
    else if (e.key == Key::Right || e.key == Key::D) steerDown(1);
    // Holding a key down must not press a button again and again.
    if (e.repeat) return;
    if (e.key == Key::Escape) pressEscape(world_);
    else if (e.key == Key::Enter) pressEnter(world_);
    else if (e.key == Key::Backspace) pressBackspace(world_);
}

void WindowInput::steerDown(int direction) {
    // Removing the direction first keeps it in the list once at most, however often the key
    // repeats, and makes it the newest.
    steerUp(direction);
    steer_.push_back(direction);
}

void WindowInput::steerUp(int direction) { std::erase(steer_, direction); }

} // namespace wr
