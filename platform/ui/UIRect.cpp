#include "platform/ui/UIRect.h"

#include "platform/ui/Canvas.h"

namespace wr {

namespace {

// Where an object's children are laid out: the rectangle they are anchored in (in the object's
// own unscaled frame) and how that frame maps to the canvas (canvas = origin + k * point).
struct ChildSpace {
    Rect parent;
    Vec2 origin{0, 0};
    float k = 1;
    Vec2 toCanvas(Vec2 p) const { return origin + p * k; }
};

Rect referenceRect(const Canvas* canvas) {
    const Vec2 size = canvas ? canvas->referenceResolution : Vec2{1080, 1920};
    return {0, 0, size.x, size.y};
}

ChildSpace childSpaceOf(const Object* o) {
    if (!o) return {referenceRect(nullptr)};
    if (const Canvas* c = o->getComponent<Canvas>()) return {referenceRect(c)};
    const ChildSpace up = childSpaceOf(o->parent());
    const UIRect* r = o->getComponent<UIRect>();
    if (!r) return up;
    // A child point q sits at centre + scale * (q - centre) in this element's frame.
    const Rect own = r->layoutIn(up.parent);
    const Vec2 c = own.center();
    return {own, up.toCanvas(c - c * r->scale), up.k * r->scale};
}

} // namespace

Rect UIRect::layoutIn(const Rect& parent) const {
    const Vec2 corner{parent.x, parent.y};
    const Vec2 extent{parent.w, parent.h};
    const Vec2 lo = corner + anchorMin * extent;
    const Vec2 hi = corner + anchorMax * extent;
    const Vec2 sz = hi - lo + size;
    const Vec2 pivotPoint = lo + pivot * (hi - lo) + position;
    const Vec2 topLeft = pivotPoint - pivot * sz + offset;
    return {topLeft.x, topLeft.y, sz.x, sz.y};
}

Rect UIRect::canvasRect() const {
    const Object& o = object();
    if (const Canvas* c = o.getComponent<Canvas>()) return referenceRect(c);
    const ChildSpace up = childSpaceOf(o.parent());
    const Rect own = layoutIn(up.parent);
    const Vec2 half = Vec2{own.w, own.h} * (scale * 0.5f);
    const Vec2 topLeft = up.toCanvas(own.center() - half);
    return {topLeft.x, topLeft.y, own.w * scale * up.k, own.h * scale * up.k};
}

} // namespace wr
