#pragma once
#include "platform/scene/Object.h"

namespace wr {

// An object's world placement, composed the same way as Object::position/rotation/lossyScale.
struct WorldPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};

    static WorldPose of(const Object& o) {
        if (const Object* parent = o.parent()) return of(*parent).child(o);
        return {o.localPosition(), o.localRotation(), o.localScale()};
    }
    // The pose of `child` of an object placed at this pose. The track's objects are mostly
    // unrotated, so identity rotations skip the quaternion work.
    WorldPose child(const Object& c) const {
        WorldPose p = *this;
        const Vec3 local = scale * c.localPosition();
        p.position += isIdentity(rotation) ? local : rotation * local;
        if (!isIdentity(c.localRotation())) p.rotation = rotation * c.localRotation();
        p.scale *= c.localScale();
        return p;
    }
    static bool isIdentity(const Quat& q) { return q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0; }
};

} // namespace wr
