#pragma once
// A button: a press and a release on it is a click, which invokes onClick.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace wr {

class Button final : public Component {
public:
    Event onClick;
    bool interactable = true;
    bool pressed = false;  // a pointer is down on it (drawn darker)

    void onPointerDown(const PointerEvent&) override;
    // Clicks when the release is over this button too (the UI's press target there).
    void onPointerUp(const PointerEvent&) override;
    void onDisable() override { pressed = false; }
    // A click from code or the input script (what a press and release on it does): invokes
    // onClick when the button is interactable, enabled and active.
    void click();

    static void reflect(TypeBuilder<Button>& t) {
        t.field("onClick", &Button::onClick).field("interactable", &Button::interactable);
    }
};

} // namespace wr
