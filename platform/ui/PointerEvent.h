#pragma once
#include "platform/scene/Math.h"

namespace wr {

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0, 0};  // canvas reference pixels (1080 x 1920), origin top-left
};

} // namespace wr
