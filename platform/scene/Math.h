#pragma once
// Vector types of the engine. Right = +x, up = +y, forward = +z; Euler angles are in degrees and
// applied in the order z, then x, then y (roll, pitch, yaw).
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

Quat quatFromEuler(const Vec3& degrees);
Vec3 eulerFromQuat(const Quat& q);
inline Quat identityRotation() { return Quat(1, 0, 0, 0); }

} // namespace wr
