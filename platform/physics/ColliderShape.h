#pragma once
// A collider's shape in world space and the few tests the physics step needs on it. Boxes are
// axis-aligned: a rotated box is represented by the axis-aligned bounds of the rotated box.
#include "platform/scene/Math.h"

namespace wr {

struct ColliderShape {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    Vec3 center{0, 0, 0};
    float radius = 0;  // spheres only
    bool sphere = false;
};

// How two shapes lie to each other. `gap` is the distance between them along `normal`, negative
// when they overlap (then -gap is the depth). `normal` points from the second shape to the first.
struct ShapeContact {
    float gap = 0;
    Vec3 normal{0, 1, 0};
};

// Cheap reject: do the bounds, grown by `margin` on every side, overlap or touch?
bool boundsNear(const ColliderShape& a, const ColliderShape& b, float margin);

ShapeContact measureContact(const ColliderShape& a, const ColliderShape& b);

// The push that takes a moving body's shape out of a static one. For two boxes the push is along
// the axis of least penetration among the axes on which the body was still outside the other box
// before this step's `motion`, so a body falling fast onto a thin box lands on top of it instead
// of being pushed through (a sphere that went that deep is taken back by its bounds).
ShapeContact penetration(const ColliderShape& body, const ColliderShape& other, const Vec3& motion);

// Distance along a unit `direction` to where the ray enters the shape, within maxDistance. A ray
// that starts inside the shape does not hit it.
bool rayHitsShape(const ColliderShape& s, const Vec3& origin, const Vec3& direction, float maxDistance,
                  float& distance, Vec3& normal);

} // namespace wr
