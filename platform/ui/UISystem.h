#pragma once
// Canvases, widget hit-testing and pointer delivery. Presses and releases go to the topmost
// widget under the pointer (highest canvas sort order, then later in the tree = drawn later).
//
// Canvases are objects with an enabled Canvas; their UI elements are the active descendants with
// a UIRect (a Canvas inside another canvas is part of the outer one: its sort order is not used,
// only its rectangle is the whole reference area again). Draw order: canvases by sort order, ties
// in tree order, and inside a canvas depth-first tree order. A widget (a raycast target) is an
// element with an enabled Button, Slider or InputField, or an enabled Image or Text whose
// raycastTarget is set.
//
// A press goes to the nearest of the hit widget and its ancestors that has an enabled Button,
// Slider or InputField (an icon on a button presses the button), else to the hit widget itself:
// every enabled component of that object gets onPointerDown. The release of that finger goes to
// the same object wherever the pointer is then; a Button clicks only when the release is over it
// too. While pressed, a Slider follows the finger's moves. A press elsewhere than on the focused
// input field takes the focus away from it (without onEndEdit).
//
// Screen mapping: the 1080 x 1920 reference area is scaled uniformly to fit the screen
// (min(width / 1080, height / 1920)) and centred, as the renderer draws it.
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UIRect.h"

namespace wr {

class Input;
class Object;
class SceneTree;
class Canvas;
class InputField;

class UISystem {
public:
    // Canvases are looked for among the live tree's objects; pointer events come from `input`.
    UISystem(const SceneTree& tree, Input& input) : tree_(tree), input_(input) {}

    // The pointer id the input-script presses use (the mouse is 0, touch fingers count from 0).
    static constexpr int kScriptPointer = 100;
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // Delivers this frame's pointer presses and releases (from Input) to widgets.
    void dispatchPointer();
    // The topmost raycast-target widget object at a point in canvas reference pixels, or nullptr.
    Object* hitTest(Vec2 canvasPoint) const;
    // The object a press at that point goes to (see above), or nullptr.
    Object* pointerTarget(Vec2 canvasPoint) const;
    // Every UI element of the active canvases, in draw order (the last one is on top).
    std::vector<Object*> elementsInDrawOrder() const;
    // True for an element that can be hit (see above); activity is not checked here.
    static bool isRaycastTarget(const Object& o);
    // Screen pixels (top-left origin) to canvas reference pixels.
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    // Press and release at the centre of a widget object, as a finger would (input scripts):
    // they queue pointer events of kScriptPointer in Input at that screen point, so the next
    // frame's dispatch delivers them and the topmost widget there gets them.
    // Returns false when the object is not an active widget.
    bool click(Object& widget);
    bool press(Object& widget);
    bool release(Object& widget);

    // Keyboard text for the focused input field.
    void typeText(const std::string& utf8);
    void backspace();
    // Ends editing: the field loses the focus, then its onEndEdit gets the text.
    void submit();
    InputField* focusedField() const { return focused_.get(); }
    // Focuses a field (nullptr: none); the field focused before loses the focus.
    void focus(InputField* field);

private:
    void deliverDown(const Vec2& canvasPoint, int fingerId, bool steer);
    void deliverUp(const Vec2& canvasPoint, int fingerId);
    void deliverDrags();
    bool screenPointOf(Object& widget, Vec2& screen) const;
    void screenFit(float& scale, Vec2& origin) const;
    InputField* editableField() const;

    const SceneTree& tree_;
    Input& input_;
    Ref<InputField> focused_;
    std::map<int, Ref<Object>> pressed_;  // finger id -> the object its press went to
};

} // namespace wr
