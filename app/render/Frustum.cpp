/*
 * Takes the clip planes from sums and differences of the matrix rows and tests spheres against
 * them.
 */
#include "app/render/Frustum.h"

namespace wr {

Frustum::Frustum(const glm::mat4& viewProjection) {
    glm::mat4 m = glm::transpose(viewProjection); // rows of the matrix as columns
    planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // Dividing all four components by the normal's length makes the dot product below a true
    // distance, comparable with radius.
    for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::intersectsSphere(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

} // namespace wr
