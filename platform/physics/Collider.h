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
    void worldBounds(Vec3& min, Vec3& max) const;
    ColliderShape worldShape() const { return shapeAt(WorldPose::of(object())); }
    // The shape when the object is placed at `pose`.
    virtual ColliderShape shapeAt(const WorldPose& pose) const = 0;
    Rigidbody* attachedRigidbody() const { return body_; }
    const std::string& tag() const { return object().tag; }

    void onEnable() override;
    void onDisable() override;

protected:
    // The world shape, composed again only when the object's placement or the shape's fields
    // changed since the last time: most colliders of a track never move.
    const ColliderShape& currentShape() const;

private:
    friend class PhysicsWorld;
    // The fields of the shape besides `center` (a box's size, a sphere's radius).
    virtual Vec3 shapeSize() const = 0;

    Rigidbody* body_ = nullptr;
    mutable ColliderShape shape_;
    mutable std::uint64_t shapeStamp_ = 0;  // the object's placement stamp it was made at; 0: none yet
    mutable Vec3 shapeCenter_{0, 0, 0};
    mutable Vec3 shapeSize_{0, 0, 0};
};

} // namespace wr
