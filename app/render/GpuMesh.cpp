/*
 * Holds a mesh in static GL buffers and draws runs of instances of it. The constructor records the
 * vertex and index layout in vao_, while draw() points the instance attributes at the wanted part
 * of the instance buffer just before drawing. That buffer belongs to the caller and must outlive
 * the draws; the destructor leaves it alone.
 */
#include "app/render/GpuMesh.h"

#include <cstdint>

namespace wr {

namespace {
// A mat4 attribute takes four consecutive locations, one per column; these numbers must agree with
// the shaders' inputs.
constexpr GLuint kModelLocation = 2; // 2..5 hold the matrix columns
constexpr GLuint kColorLocation = 6;
constexpr GLuint kParamsLocation = 7;
constexpr GLuint kNormalMatrixLocation = 8; // 8..10
constexpr GLuint kLastLocation = 10;

// With a buffer bound, GL reads the pointer argument as a byte offset into it.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }
} // namespace

GpuMesh::GpuMesh(const MeshData& data, GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {
    indexCount_ = static_cast<GLsizei>(data.indices.size());
    vertexCount_ = static_cast<int>(data.vertices.size());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &indexBuffer_);
    // The index buffer binding is stored in the vertex array, so it has to be made while vao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    for (GLuint location = kModelLocation; location <= kLastLocation; ++location) {
        glEnableVertexAttribArray(location);
        // Divisor 1 moves these attributes on once per instance instead of once per vertex. Their
        // pointers are left for draw() to set.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw(std::size_t first, std::size_t count) const {
    if (count == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The start is put into the attribute offsets because the draw call below has no
    // first-instance argument. An instance is 64 + 16 + 16 + 48 = 144 bytes, so first = 10 starts
    // at byte 1440.
    std::size_t base = first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModelLocation + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              byteOffset(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          byteOffset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(kParamsLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          byteOffset(base + offsetof(MeshInstance, params)));
    // Columns are stored as vec4 but read as three floats: the step is 16 bytes and the fourth
    // component is skipped.
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(kNormalMatrixLocation + column, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              byteOffset(base + offsetof(MeshInstance, normalMatrix) + column * sizeof(glm::vec4)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

} // namespace wr
