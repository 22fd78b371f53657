#pragma once
// Rigid bodies, box and sphere colliders, contacts, triggers and ray casts.
#include <vector>

#include "platform/physics/Collision.h"

namespace wr {

class World;
class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world) : world_(world) {}
    // One fixed step: integrate bodies, resolve solid contacts, deliver contact and trigger calls.
    void step(float dt);
    // The nearest solid (non-trigger) collider hit within maxDistance; triggers are never hit.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const;

    Vec3 gravity{0, -9.81f, 0};

    // Called by colliders and bodies as they are enabled and disabled.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);

private:
    World& world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
};

} // namespace wr
