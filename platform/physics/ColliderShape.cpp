#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wr {

namespace {

// An overlap on an axis below this before the move still counts as "was outside": a body resting
// on a box touches it within rounding.
constexpr float kWasOutside = 1e-3f;

Vec3 axisVector(int k, float sign) {
    Vec3 n{0, 0, 0};
    n[k] = sign;
    return n;
}

// How far `a` must move along +k (`up`) or -k (`down`) to clear `b` on that axis; negative when
// it is already clear by that much. `shiftA` moves `a` back first.
struct AxisExit {
    float up;
    float down;
};

AxisExit exitOnAxis(const ColliderShape& a, const ColliderShape& b, int k, float shiftA = 0) {
    return {b.max[k] - (a.min[k] - shiftA), (a.max[k] - shiftA) - b.min[k]};
}

ShapeContact boxBox(const ColliderShape& a, const ColliderShape& b) {
    int axis = 1;
    float sign = 1;
    float least = std::numeric_limits<float>::max();
    for (int k = 0; k < 3; ++k) {
        const AxisExit e = exitOnAxis(a, b, k);
        const float nearest = std::min(e.up, e.down);
        if (nearest < least) {
            least = nearest;
            axis = k;
            sign = e.up <= e.down ? 1.0f : -1.0f;
        }
    }
    return {-least, axisVector(axis, sign)};
}

// Normal from the box towards the sphere.
ShapeContact sphereBox(const ColliderShape& s, const ColliderShape& box) {
    const Vec3 closest = glm::clamp(s.center, box.min, box.max);
    const Vec3 d = s.center - closest;
    const float dist2 = glm::dot(d, d);
    if (dist2 > 0) {
        const float dist = std::sqrt(dist2);
        return {dist - s.radius, d / dist};
    }
    // The centre is inside the box: leave through the nearest face.
    int axis = 1;
    float sign = 1;
    float nearest = std::numeric_limits<float>::max();
    for (int k = 0; k < 3; ++k) {
        const float toMin = s.center[k] - box.min[k];
        const float toMax = box.max[k] - s.center[k];
        if (toMin < nearest) {
            nearest = toMin;
            axis = k;
            sign = -1;
        }
        if (toMax < nearest) {
            nearest = toMax;
            axis = k;
            sign = 1;
        }
    }
    return {-(nearest + s.radius), axisVector(axis, sign)};
}

ShapeContact sphereSphere(const ColliderShape& a, const ColliderShape& b) {
    const Vec3 d = a.center - b.center;
    const float dist = glm::length(d);
    const Vec3 n = dist > 0 ? d / dist : Vec3(0, 1, 0);
    return {dist - a.radius - b.radius, n};
}

ShapeContact boxBoxPush(const ColliderShape& body, const ColliderShape& other, const Vec3& motion) {
    const ShapeContact least = boxBox(body, other);
    if (least.gap >= 0) return least;
    // Prefer the axes the body crossed into the box this step, backing out the way it came.
    int axis = -1;
    float depth = 0;
    float sign = 1;
    for (int k = 0; k < 3; ++k) {
        const AxisExit before = exitOnAxis(body, other, k, motion[k]);
        if (std::min(before.up, before.down) > kWasOutside) continue;
        const AxisExit now = exitOnAxis(body, other, k);
        const bool goUp = motion[k] != 0 ? motion[k] < 0 : now.up <= now.down;
        const float d = goUp ? now.up : now.down;
        if (axis < 0 || d < depth) {
            axis = k;
            depth = d;
            sign = goUp ? 1.0f : -1.0f;
        }
    }
    if (axis < 0) return least;
    return {-depth, axisVector(axis, sign)};
}

bool rayHitsBox(const ColliderShape& s, const Vec3& o, const Vec3& d, float maxDistance, float& distance,
                Vec3& normal) {
    float tmin = 0;
    float tmax = maxDistance;
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-12f) {
            if (o[k] < s.min[k] || o[k] > s.max[k]) return false;
            continue;
        }
        const float inv = 1.0f / d[k];
        float t1 = (s.min[k] - o[k]) * inv;
        float t2 = (s.max[k] - o[k]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = k;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;  // the origin is inside (or on) the box
    distance = tmin;
    normal = axisVector(axis, d[axis] > 0 ? -1.0f : 1.0f);
    return true;
}

bool rayHitsSphere(const ColliderShape& s, const Vec3& o, const Vec3& d, float maxDistance, float& distance,
                   Vec3& normal) {
    const Vec3 m = o - s.center;
    const float c = glm::dot(m, m) - s.radius * s.radius;
    if (c <= 0) return false;  // starts inside
    const float b = glm::dot(m, d);
    if (b > 0) return false;  // points away
    const float disc = b * b - c;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = t;
    normal = glm::normalize(o + d * t - s.center);
    return true;
}

} // namespace

bool boundsNear(const ColliderShape& a, const ColliderShape& b, float margin) {
    return a.min.x <= b.max.x + margin && b.min.x <= a.max.x + margin && a.min.y <= b.max.y + margin &&
           b.min.y <= a.max.y + margin && a.min.z <= b.max.z + margin && b.min.z <= a.max.z + margin;
}

ShapeContact measureContact(const ColliderShape& a, const ColliderShape& b) {
    if (!a.sphere && !b.sphere) return boxBox(a, b);
    if (a.sphere && b.sphere) return sphereSphere(a, b);
    if (a.sphere) return sphereBox(a, b);
    ShapeContact c = sphereBox(b, a);
    c.normal = -c.normal;
    return c;
}

ShapeContact penetration(const ColliderShape& body, const ColliderShape& other, const Vec3& motion) {
    if (!body.sphere && !other.sphere) return boxBoxPush(body, other, motion);
    const ShapeContact c = measureContact(body, other);
    // A push along the motion means the centre went past the middle of a thin box this step:
    // take the body back out on the side it came from.
    if (c.gap < 0 && body.sphere != other.sphere && glm::dot(c.normal, motion) > 0) {
        ColliderShape bodyBounds = body;
        ColliderShape otherBounds = other;
        bodyBounds.sphere = otherBounds.sphere = false;
        return boxBoxPush(bodyBounds, otherBounds, motion);
    }
    return c;
}

bool rayHitsShape(const ColliderShape& s, const Vec3& origin, const Vec3& direction, float maxDistance,
                  float& distance, Vec3& normal) {
    return s.sphere ? rayHitsSphere(s, origin, direction, maxDistance, distance, normal)
                    : rayHitsBox(s, origin, direction, maxDistance, distance, normal);
}

} // namespace wr
