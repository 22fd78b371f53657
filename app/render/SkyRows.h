#pragma once
// The framebuffer rows where the sky can show. The sky is drawn last, only where no mesh is, and
// even where meshes hide it each of its pixels costs a depth test; rows that opaque faces cover
// from edge to edge need no sky at all. The faces given must each be drawn where they project
// (front-facing, opaque, depth-tested): the ground's top faces seen from above.
//
// Conservative: a face is clipped to the depths between `nearDepth` and `farDepth` (eye-space
// distance; keep them inside the camera's clip planes), and a row counts as covered only where
// the faces reach a pixel past both of its edges.
#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace wr {

using SkyFace = std::array<glm::vec3, 4>; // a convex quad in world space, corners in order

class SkyRows {
public:
    struct Range {
        int first = 0; // top row, counted from the top of the framebuffer
        int end = 0;   // one past the bottom row
        bool empty() const { return end <= first; }
    };

    static Range visible(const std::vector<SkyFace>& faces, const glm::mat4& viewProjection, float nearDepth,
                         float farDepth, int width, int height);
};

} // namespace wr
