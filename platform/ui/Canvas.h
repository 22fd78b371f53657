#pragma once
// A screen-space canvas: its UI children are laid out in 1080 x 1920 reference pixels and scaled
// to the screen. Higher sortOrder draws on top and is hit first.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class Canvas final : public Component {
public:
    int sortOrder = 0;
    Vec2 referenceResolution{1080, 1920};

    static void reflect(TypeBuilder<Canvas>& t) {
        t.field("sortOrder", &Canvas::sortOrder).field("referenceResolution", &Canvas::referenceResolution);
    }
};

} // namespace wr
