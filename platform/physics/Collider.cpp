#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace wr {

namespace {

bool isIdentity(const Quat& q) { return q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0; }

// The track's objects are mostly unrotated, so identity rotations skip the quaternion work.
void composeInto(const Object& o, Vec3& position, Quat& rotation, Vec3& scale) {
    if (const Object* parent = o.parent()) {
        composeInto(*parent, position, rotation, scale);
        const Vec3 local = scale * o.localPosition();
        position += isIdentity(rotation) ? local : rotation * local;
        if (!isIdentity(o.localRotation())) rotation = rotation * o.localRotation();
        scale *= o.localScale();
        return;
    }
    position = o.localPosition();
    rotation = o.localRotation();
    scale = o.localScale();
}

} // namespace

void Collider::onEnable() { world().physics().add(*this); }

void Collider::onDisable() { world().physics().remove(*this); }

Collider::Pose Collider::worldPose() const {
    Pose p;
    composeInto(object(), p.position, p.rotation, p.scale);
    return p;
}

} // namespace wr
