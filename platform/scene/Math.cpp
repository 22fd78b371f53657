/*
 * Converts between Euler angles in degrees and quaternions; eulerFromQuat reads matrix cells that
 * fit only the rotation order of quatFromEuler, so the two must change together.
 */
#include "platform/scene/Math.h"

#include <cmath>

namespace wr {

Quat quatFromEuler(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& q) {
    // Inverse of quatFromEuler (R = Ry * Rx * Rz).
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    // Near x = +-90 degrees, y and z turn about the same axis and only their combination is known,
    // so z is set to 0 and y takes it all.
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0) deg[i] += 360.0f;
        // A tiny negative angle plus 360 rounds to 360 itself; this turns it into 0.
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

} // namespace wr
