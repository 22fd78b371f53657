#pragma once
// The frame's meshes as one vertex and index list in world space: each mesh's primitive is copied
// with its model matrix applied, so a whole pass is one draw call. Software rasterisers pay for
// every draw call and every instance of one (set-up, threads woken and waited for); copying the
// few thousand vertices of a frame here costs less (about 0.3 ms).
//
// A vertex holds its world position, its unit normal (turned by the model's cofactor matrix, so a
// box flattened to zero thickness keeps its face normals), the mesh's colour and its emissive
// amount. Ranges of the index list are drawn in the order they were appended.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include "app/render/DrawList.h"
#include "app/render/MeshBuilder.h"

namespace wr {

struct BatchVertex {
    glm::vec3 position{0.0f};
    glm::i16vec4 normal{0, 32767, 0, 0}; // xyz: normal as signed normalised shorts; w: emissive 0..1
    glm::vec4 color{1.0f};
};

class MeshBatch {
public:
    struct Range {
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        int meshes = 0;
        int vertices = 0;
    };

    void clear();
    // Starts a range; the meshes appended until the next begin() belong to it.
    void begin();
    // Returns the index of the mesh's first vertex in the list.
    std::uint32_t append(const MeshData& mesh, const MeshDraw& draw);
    // The mesh again in the current range, drawn from the vertices an earlier append() returned
    // `firstVertex` for (the same mesh data and draw): only its indices are added.
    void appendAgain(const MeshData& mesh, std::uint32_t firstVertex);
    // The range started by the last begin().
    const Range& current() const { return ranges_.back(); }

    const std::vector<BatchVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    void appendIndices(const MeshData& mesh, std::uint32_t firstVertex);

    std::vector<BatchVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Range> ranges_;
};

} // namespace wr
