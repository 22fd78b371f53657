#pragma once
#include "platform/scene/Math.h"

namespace wr {

class Collider;
class Object;

// What collision-begins reports: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    Object* object = nullptr;      // its object
    Vec3 normal{0, 1, 0};          // from the other collider towards this one
};

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0;
    Vec3 point{0};
    Vec3 normal{0};
};

} // namespace wr
