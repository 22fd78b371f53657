#pragma once
// Layout of a UI element inside its parent rectangle, in canvas reference pixels (1080 x 1920,
// origin top-left, y down). Anchors are fractions of the parent (0,0 top-left; 1,1 bottom-right);
// the element's rectangle is anchored, then offset by `position` (of the pivot) and sized by `size`
// when the anchors coincide, or stretched with `size` added when they differ.
//
// In full: the anchor rectangle spans anchorMin..anchorMax of the parent; the element is that
// wide and high plus `size`; its pivot sits at the point `pivot` of the anchor rectangle moved by
// `position`, and `offset` moves the whole element. `scale` then scales the element about its
// centre, children included. A canvas object's own rectangle is the whole reference area, and an
// object without a UIRect between an element and its canvas passes its parent's rectangle on.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

class UIRect final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};  // offset of the pivot from the anchor point, y down
    Vec2 size{100, 100};
    // Set by tweens: an extra offset (y down) and scale applied on top of the layout.
    Vec2 offset{0, 0};
    float scale = 1.0f;

    // The element's rectangle on its canvas (reference pixels).
    Rect canvasRect() const;
    // The rectangle this layout gives inside a parent rectangle, before `scale`.
    Rect layoutIn(const Rect& parent) const;

    static void reflect(TypeBuilder<UIRect>& t) {
        t.field("anchorMin", &UIRect::anchorMin).field("anchorMax", &UIRect::anchorMax)
            .field("pivot", &UIRect::pivot).field("position", &UIRect::position).field("size", &UIRect::size)
            .field("scale", &UIRect::scale);
    }
};

} // namespace wr
