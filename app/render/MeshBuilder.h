#pragma once
// Builds the vertex and index data of the built-in primitives (sizes in DrawList.h). Triangles are
// counter-clockwise seen from outside in the engine's coordinates; normals are unit length and
// smooth on round surfaces, flat on box faces, caps and the plane.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "app/render/DrawList.h"

namespace wr {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

class MeshBuilder {
public:
    // Round primitives come in three levels of detail: Fine for objects big on screen, Coarse for
    // smaller ones and for the shadow map, Tiny for those only a few pixels across (most of the
    // scenery at a distance). A box or a plane is the same mesh in each.
    enum class Detail { Fine, Coarse, Tiny };
    static constexpr int kDetailCount = 3;
    static MeshData build(Primitive primitive, Detail detail = Detail::Fine);
    // Radius of a sphere about the local origin that holds the whole primitive.
    static float boundingRadius(Primitive primitive);
    // Half the size of the box about the local origin that holds the whole primitive.
    static glm::vec3 halfExtents(Primitive primitive);

    static MeshData box();
    static MeshData sphere(int segments, int rings);
    static MeshData cylinder(int segments);
    static MeshData capsule(int segments, int ringsPerCap);
    static MeshData plane();

private:
    // Adds a triangle, turning it so that it faces the way its vertex normals point.
    static void addTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    static void addQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // Rings of a surface of revolution around y: ring r holds segments + 1 vertices.
    static void stitchRings(MeshData& mesh, std::uint32_t first, int ringCount, int segments);
};

} // namespace wr
