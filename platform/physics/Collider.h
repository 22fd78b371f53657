#pragma once
// Base of box and sphere colliders. A collider is solid or a trigger; switched off (disabled)
// or on an inactive object it takes part in nothing. It belongs to the nearest rigid body on its
// object or its ancestors; without one it is static. Its shape follows its object's world
// position, rotation and scale; boxes stay axis-aligned (a rotated box acts as the axis-aligned
// bounds of the rotated box).
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Collision.h"
#include "platform/physics/WorldPose.h"
#include "platform/scene/Component.h"

namespace wr {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};

    // World-space axis-aligned bounds of the shape.
    virtual void worldBounds(Vec3& min, Vec3& max) const = 0;
    ColliderShape worldShape() const { return shapeAt(WorldPose::of(object())); }
    // The shape when the object is placed at `pose`.
    virtual ColliderShape shapeAt(const WorldPose& pose) const = 0;
    Rigidbody* attachedRigidbody() const { return body_; }
    const std::string& tag() const { return object().tag; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    Rigidbody* body_ = nullptr;
};

} // namespace wr
