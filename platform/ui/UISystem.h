#pragma once
// Canvases, widget hit-testing and pointer delivery. Presses and releases go to the topmost
// widget under the pointer (highest canvas sort order, then later in the tree = drawn later).
#include <string>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/ui/UIRect.h"

namespace wr {

class World;
class Object;
class Canvas;
class InputField;

class UISystem {
public:
    explicit UISystem(World& world) : world_(world) {}

    // Delivers this frame's pointer presses and releases (from Input) to widgets.
    void dispatchPointer();
    // The topmost raycast-target widget object at a point in canvas reference pixels, or nullptr.
    Object* hitTest(Vec2 canvasPoint) const;
    // Screen pixels (top-left origin) to canvas reference pixels.
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    // Press and release at the centre of a widget object, as a finger would (input scripts).
    // Returns false when the object is not an active widget.
    bool click(Object& widget);
    bool press(Object& widget);
    bool release(Object& widget);

    // Keyboard text for the focused input field.
    void typeText(const std::string& utf8);
    void backspace();
    void submit();
    InputField* focusedField() const { return focused_; }

private:
    World& world_;
    InputField* focused_ = nullptr;
};

} // namespace wr
