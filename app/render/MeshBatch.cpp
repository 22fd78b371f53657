#include "app/render/MeshBatch.h"

#include <algorithm>
#include <cmath>

namespace wr {

namespace {

// Rounds half away from zero like lround, inline: it runs four times for every vertex of a frame.
// Below 2^23 adding the half is exact in float.
std::int16_t toShort(float v) {
    const float scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<std::int16_t>(scaled + (scaled < 0.0f ? -0.5f : 0.5f));
}

} // namespace

void MeshBatch::clear() {
    vertices_.clear();
    indices_.clear();
    ranges_.clear();
}

void MeshBatch::begin() { ranges_.push_back({indices_.size(), 0, 0, 0}); }

std::uint32_t MeshBatch::append(const MeshData& mesh, const MeshDraw& draw) {
    if (ranges_.empty()) begin();
    const glm::mat4& model = draw.model;
    // The cofactor matrix is the inverse transpose times the determinant: the same normal
    // directions, and still defined for a box flattened to zero thickness.
    const glm::mat3 m(model);
    const float side = glm::determinant(m) < 0.0f ? -1.0f : 1.0f;
    const glm::mat3 cofactor(glm::cross(m[1], m[2]) * side, glm::cross(m[2], m[0]) * side,
                             glm::cross(m[0], m[1]) * side);
    const std::int16_t emissive = toShort(std::clamp(draw.emissive, 0.0f, 1.0f));
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const MeshVertex& v : mesh.vertices) {
        BatchVertex out;
        out.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
        glm::vec3 n = cofactor * v.normal;
        const float length = glm::length(n);
        n = length > 1e-20f ? n / length : v.normal;
        out.normal = {toShort(n.x), toShort(n.y), toShort(n.z), emissive};
        out.color = draw.color;
        vertices_.push_back(out);
    }
    appendIndices(mesh, base);
    return base;
}

void MeshBatch::appendAgain(const MeshData& mesh, std::uint32_t firstVertex) {
    if (ranges_.empty()) begin();
    appendIndices(mesh, firstVertex);
}

void MeshBatch::appendIndices(const MeshData& mesh, std::uint32_t firstVertex) {
    for (std::uint32_t index : mesh.indices) indices_.push_back(firstVertex + index);
    Range& range = ranges_.back();
    range.indexCount += mesh.indices.size();
    range.meshes += 1;
    range.vertices += static_cast<int>(mesh.vertices.size());
}

} // namespace wr
