#pragma once
// The six planes of a view-projection matrix, to skip meshes that cannot be seen (by the camera,
// or by the light for the shadow map) before they reach the GPU.
#include <array>

#include <glm/glm.hpp>

namespace wr {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside one of the planes.
    bool intersectsSphere(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_; // xyz = inward normal, w = offset; normalised
};

} // namespace wr
