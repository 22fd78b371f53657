#include "platform/physics/BoxCollider.h"

namespace wr {

ColliderShape BoxCollider::shapeAt(const WorldPose& pose) const {
    ColliderShape s;
    const Vec3 half = glm::abs(pose.scale * size) * 0.5f;
    Vec3 extent = half;
    Vec3 offset = pose.scale * center;
    if (pose.rotation != Quat(1, 0, 0, 0)) {
        // Bounds of the rotated box: each world axis gathers |R| times the half sizes.
        const glm::mat3 r = glm::mat3_cast(pose.rotation);
        extent = glm::mat3(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2])) * half;
        offset = pose.rotation * offset;
    }
    s.center = pose.position + offset;
    s.min = s.center - extent;
    s.max = s.center + extent;
    return s;
}

} // namespace wr
