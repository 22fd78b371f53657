/*
 * Finds which UI object lies under a pointer and turns the input's press, release and move data
 * into component calls. Hit-testing rebuilds the draw order from the scene tree each time, so it
 * follows the current hierarchy and layout. A press stores its target in pressed_ under the finger
 * id; the release and the drags look the target up there instead of hit-testing again. Typing
 * calls go through editableField, which yields the focused field only while it is active and
 * enabled. Scripted presses are queued in Input and arrive through dispatchPointer like the
 * others.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <memory>

#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneTree.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace wr {

namespace {

struct CanvasGroup {
    int sortOrder = 0;
    std::vector<Object*> elements;
};

// Walks the tree depth first and gathers elements by canvas. group is the index of the enclosing
// canvas's entry, or -1 outside a canvas; an index stays valid when push_back moves the entries, a
// pointer would not.
void collectElements(Object& o, std::vector<CanvasGroup>& groups, int group) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    if (const Canvas* c = o.getComponent<Canvas>()) {
        // A disabled canvas hides its whole subtree, nested canvases included.
        if (!c->enabled()) return;
        if (group < 0) {
            groups.push_back({c->sortOrder, {}});
            group = static_cast<int>(groups.size()) - 1;
        }
    }
    if (group >= 0 && o.getComponent<UIRect>())
        groups[static_cast<std::size_t>(group)].elements.push_back(&o);
    for (const auto& ch : o.children()) collectElements(*ch, groups, group);
}

template <class T>
bool hasEnabled(const Object& o) {
    const T* c = o.getComponent<T>();
    return c && c->enabled();
}

bool handlesPresses(const Object& o) {
    return hasEnabled<Button>(o) || hasEnabled<Slider>(o) || hasEnabled<InputField>(o);
}

// Calls `fn` on every enabled component of the object, on a copy of the list: a call may add,
// remove or switch off components or deactivate the object.
template <class F>
void forEachEnabled(Object& o, F&& fn) {
    auto comps = o.components();
    for (const auto& c : comps) {
        if (!o.activeInHierarchy()) return;
        if (c->isActiveAndEnabled() && !c->isDestroyed() && c->life() != Component::Life::Unborn) fn(*c);
    }
}

} // namespace

std::vector<Object*> UISystem::elementsInDrawOrder() const {
    std::vector<CanvasGroup> groups;
    for (const auto& r : tree_.roots()) collectElements(*r, groups, -1);
    // The sort has to be stable: canvases with equal sortOrder keep the tree order they were
    // collected in.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const CanvasGroup& a, const CanvasGroup& b) { return a.sortOrder < b.sortOrder; });
    std::vector<Object*> out;
    for (const auto& g : groups) out.insert(out.end(), g.elements.begin(), g.elements.end());
    return out;
}

bool UISystem::isRaycastTarget(const Object& o) {
    if (!o.getComponent<UIRect>()) return false;
    if (handlesPresses(o)) return true;
    const Image* image = o.getComponent<Image>();
    if (image && image->enabled() && image->raycastTarget) return true;
    const Text* text = o.getComponent<Text>();
    return text && text->enabled() && text->raycastTarget;
}

Object* UISystem::hitTest(Vec2 canvasPoint) const {
    const auto elements = elementsInDrawOrder();
    // Goes through the draw order backwards, so the first match is the topmost one.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (isRaycastTarget(**it) && (*it)->getComponent<UIRect>()->canvasRect().contains(canvasPoint)) return *it;
    return nullptr;
}

Object* UISystem::pointerTarget(Vec2 canvasPoint) const {
    Object* hit = hitTest(canvasPoint);
    for (Object* o = hit; o; o = o->parent()) {
        if (handlesPresses(*o)) return o;
        // Checked after handlesPresses, so a control on the canvas object itself still counts, but
        // nothing above the canvas does.
        if (o->getComponent<Canvas>()) break;
    }
    return hit;
}

// A 1080 x 2400 screen gives scale min(1, 1.25) = 1 and origin (0, 240), which leaves equal bars
// above and below.
void UISystem::screenFit(float& scale, Vec2& origin) const {
    const Vec2 size{static_cast<float>(input_.screenWidth()), static_cast<float>(input_.screenHeight())};
    scale = std::min(size.x / kReferenceWidth, size.y / kReferenceHeight);
    origin = (size - Vec2{kReferenceWidth, kReferenceHeight} * scale) * 0.5f;
}

Vec2 UISystem::screenToCanvas(Vec2 screen) const {
    float s = 1;
    Vec2 origin;
    screenFit(s, origin);
    return (screen - origin) / s;
}

Vec2 UISystem::canvasToScreen(Vec2 canvas) const {
    float s = 1;
    Vec2 origin;
    screenFit(s, origin);
    return origin + canvas * s;
}

// ---------------------------------------------------------------- pointer delivery

void UISystem::dispatchPointer() {
    const auto edges = input_.pointerEdges();
    for (const auto& e : edges) {
        const Vec2 p = screenToCanvas(e.position);
        if (e.down) deliverDown(p, e.fingerId, e.steer);
        else deliverUp(p, e.fingerId);
    }
    // Runs after the edges, so a finger pressed in this frame is already in pressed_ and a
    // released one is gone from it.
    deliverDrags();
}

void UISystem::deliverDown(const Vec2& canvasPoint, int fingerId, bool steer) {
    Object* target = pointerTarget(canvasPoint);
    // A steer key only presses plain touch areas, never a control that would act on it.
    if (target && steer && handlesPresses(*target)) target = nullptr;
    // The focus is dropped before the press is delivered, so that a press on another field can
    // then take it. A steer press leaves it alone.
    if (!steer && focused_ && (!target || &focused_->object() != target)) focus(nullptr);
    if (!target) {
        // Forgets an earlier press of this finger, so its release cannot reach an old target.
        pressed_.erase(fingerId);
        return;
    }
    pressed_[fingerId] = target->ref();
    const PointerEvent ev{fingerId, canvasPoint};
    forEachEnabled(*target, [&](Component& c) { c.onPointerDown(ev); });
}

void UISystem::deliverUp(const Vec2& canvasPoint, int fingerId) {
    auto it = pressed_.find(fingerId);
    if (it == pressed_.end()) return;
    Object* target = it->second.get();
    // Erased before the check below, so the press ends even when its target is gone or inactive.
    pressed_.erase(it);
    if (!target || !target->activeInHierarchy()) return;
    const PointerEvent ev{fingerId, canvasPoint};
    forEachEnabled(*target, [&](Component& c) { c.onPointerUp(ev); });
}

void UISystem::deliverDrags() {
    const Input& input = input_;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.getTouch(i);
        if (t.phase != TouchPhase::Moved) continue;
        auto it = pressed_.find(t.fingerId);
        if (it == pressed_.end()) continue;
        Object* target = it->second.get();
        Slider* slider = target ? target->getComponent<Slider>() : nullptr;
        if (!slider || !slider->isActiveAndEnabled()) continue;
        // Touch positions count y from the bottom while screenToCanvas expects it from the top: on
        // a screen 1920 high, 1900 becomes 20.
        const Vec2 screen{t.position.x, static_cast<float>(input.screenHeight()) - t.position.y};
        slider->onDrag(PointerEvent{t.fingerId, screenToCanvas(screen)});
    }
}

// ---------------------------------------------------------------- input scripts

bool UISystem::screenPointOf(Object& widget, Vec2& screen) const {
    if (!isRaycastTarget(widget)) return false;
    const auto elements = elementsInDrawOrder();
    // isRaycastTarget does not check activity; being in the draw list shows that the widget is
    // active and under an enabled canvas.
    if (std::find(elements.begin(), elements.end(), &widget) == elements.end()) return false;
    screen = canvasToScreen(widget.getComponent<UIRect>()->canvasRect().center());
    return true;
}

bool UISystem::press(Object& widget) {
    Vec2 p;
    if (!screenPointOf(widget, p)) return false;
    input_.pointerDown(kScriptPointer, p.x, p.y);
    return true;
}

bool UISystem::release(Object& widget) {
    Vec2 p;
    if (!screenPointOf(widget, p)) return false;
    input_.pointerUp(kScriptPointer, p.x, p.y);
    return true;
}

// The && stops at a failed press, so no release is queued without one.
bool UISystem::click(Object& widget) { return press(widget) && release(widget); }

// ---------------------------------------------------------------- text input

void UISystem::focus(InputField* field) {
    InputField* current = focused_.get();
    if (current == field) return;
    if (current) current->focused = false;
    focused_ = field ? field->ref<InputField>() : Ref<InputField>();
    if (field) field->focused = true;
}

InputField* UISystem::editableField() const {
    InputField* f = focused_.get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

void UISystem::typeText(const std::string& utf8) {
    if (InputField* f = editableField()) f->append(utf8);
}

void UISystem::backspace() {
    if (InputField* f = editableField()) f->eraseLast();
}

void UISystem::submit() {
    InputField* f = editableField();
    if (!f) return;
    // The focus goes first, so a listener that focuses a field, even this one, keeps that focus.
    focus(nullptr);
    f->onEndEdit.invoke(EventArg::of(f->text));
}

} // namespace wr
