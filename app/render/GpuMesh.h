#pragma once
// A primitive's vertices and indices on the GPU, with per-instance attributes (model matrix,
// colour, parameters) read from a shared instance buffer at a chosen offset.
#include <cstddef>

#include <glm/glm.hpp>

#include "app/render/GlApi.h"

#include "app/render/MeshBuilder.h"

namespace wr {

struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 params{0.0f}; // x = emissive
    // Turns normals: the model's 3 x 3 part inverted and transposed (up to scale), as three
    // columns; worked out once per instance here rather than per vertex in the shader.
    glm::vec4 normalMatrix[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
};

class GpuMesh {
public:
    GpuMesh(const MeshData& data, GLuint instanceBuffer);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws `count` instances starting at instance `first` of the instance buffer.
    void draw(std::size_t first, std::size_t count) const;
    int triangleCount() const { return static_cast<int>(indexCount_ / 3); }
    int vertexCount() const { return vertexCount_; }

private:
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei indexCount_ = 0;
    int vertexCount_ = 0;
};

} // namespace wr
