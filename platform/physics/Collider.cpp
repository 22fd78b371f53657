/*
 * Ties a collider's place in the physics world to being enabled, and caches its world shape.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Host.h"

namespace wr {

void Collider::onEnable() { world().physics().add(*this); }

void Collider::onDisable() { world().physics().remove(*this); }

void Collider::worldBounds(Vec3& min, Vec3& max) const {
    const ColliderShape& s = currentShape();
    min = s.min;
    max = s.max;
}

const ColliderShape& Collider::currentShape() const {
    // Public fields can change without notice, so they are compared by value with those the cached
    // shape was made from.
    const std::uint64_t stamp = object().placementStamp();
    if (stamp == shapeStamp_ && center == shapeCenter_ && shapeSize() == shapeSize_) return shape_;
    shape_ = worldShape();
    shapeStamp_ = stamp;
    shapeCenter_ = center;
    shapeSize_ = shapeSize();
    return shape_;
}

} // namespace wr
