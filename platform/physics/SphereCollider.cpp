/*
 * Reports a negative radius on enable, and derives the world-space sphere with its bounding box
 * from a pose.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/scene/Host.h"

namespace wr {

void SphereCollider::onEnable() {
    if (radius < 0) {
        std::ostringstream text;
        text << "SphereCollider on '" << object().name << "': radius must not be negative (got " << radius
             << "); its size is used";
        world().log().engineError(text.str());
    }
    Collider::onEnable();
}

ColliderShape SphereCollider::shapeAt(const WorldPose& pose) const {
    const Vec3 s = glm::abs(pose.scale);
    ColliderShape shape;
    shape.sphere = true;
    // The largest axis keeps it a sphere under uneven scale: radius 0.5 at scale (1, -3, 2) gives
    // 1.5.
    shape.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    // Uses the signed scale, unlike the radius, so mirroring flips the offset.
    shape.center = pose.position + pose.rotation * (pose.scale * center);
    shape.min = shape.center - Vec3(shape.radius);
    shape.max = shape.center + Vec3(shape.radius);
    return shape;
}

} // namespace wr
