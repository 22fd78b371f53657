/*
 * Turns a press and a later release into a click, with pressed carrying the state between the two
 * pointer calls.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Host.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UISystem.h"

namespace wr {

void Button::onPointerDown(const PointerEvent&) { pressed = interactable; }

void Button::onPointerUp(const PointerEvent& e) {
    const bool wasPressed = pressed;
    // Cleared before click(), so onClick listeners already see the button as up.
    pressed = false;
    if (wasPressed && world().ui().pointerTarget(e.position) == &object()) click();
}

void Button::click() {
    if (interactable && isActiveAndEnabled()) onClick.invoke();
}

} // namespace wr
