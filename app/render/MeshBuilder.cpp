/*
 * Generates vertex and index lists for the primitives, each centred on its local origin. build()
 * turns a level of detail into segment and ring counts and calls one shape function, which keeps
 * no state between calls. Every triangle ends in addTriangle(), which reads stored positions and
 * normals, so vertices must be pushed before the indices that name them. boundingRadius() and
 * halfExtents() repeat the shapes' sizes as constants; resizing a shape means changing them too,
 * because MeshPass culls with them.
 */
#include "app/render/MeshBuilder.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace wr {

MeshData MeshBuilder::build(Primitive primitive, Detail detail) {
    // Triangle setup is a large share of a frame on a software rasteriser; these counts keep the
    // silhouettes round at the sizes the game shows them (fine: over 40 pixels of radius; tiny:
    // under 12, where eight sides stray from the circle by less than a pixel).
    struct Counts {
        int segments, sphereRings, capRings;
    };
    // Rows are picked by the enum's value, so they must stay in the order of Detail. For the last
    // row, eight sides stray from a circle of 12 pixels by 12 * (1 - cos(pi / 8)), about 0.9
    // pixels.
    constexpr Counts kCounts[kDetailCount] = {{24, 14, 5}, {10, 6, 3}, {8, 4, 2}}; // fine, coarse, tiny
    const Counts& n = kCounts[static_cast<int>(detail)];
    switch (primitive) {
    case Primitive::Box: return box();
    case Primitive::Sphere: return sphere(n.segments, n.sphereRings);
    case Primitive::Cylinder: return cylinder(n.segments);
    case Primitive::Capsule: return capsule(n.segments, n.capRings);
    case Primitive::Plane: return plane();
    }
    return box();
}

// The irrational radii are rounded up in the last digit (sqrt(0.75) = 0.86603 becomes 0.8661), so
// that the corners stay inside the sphere.
float MeshBuilder::boundingRadius(Primitive primitive) {
    switch (primitive) {
    case Primitive::Box: return 0.8661f; // half the cube's diagonal
    case Primitive::Sphere: return 0.5f;
    case Primitive::Cylinder: return 1.1181f; // corner of the side: (0.5, 1)
    case Primitive::Capsule: return 1.0f;
    case Primitive::Plane: return 7.0711f; // corner of the 10 x 10 square
    }
    return 1.0f;
}

glm::vec3 MeshBuilder::halfExtents(Primitive primitive) {
    switch (primitive) {
    case Primitive::Box:
    case Primitive::Sphere: return glm::vec3(0.5f);
    case Primitive::Cylinder:
    case Primitive::Capsule: return glm::vec3(0.5f, 1.0f, 0.5f);
    case Primitive::Plane: return glm::vec3(5.0f, 0.0f, 5.0f);
    }
    return glm::vec3(0.5f);
}

void MeshBuilder::addTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& va = mesh.vertices[a];
    const auto& vb = mesh.vertices[b];
    const auto& vc = mesh.vertices[c];
    glm::vec3 faceNormal = glm::cross(vb.position - va.position, vc.position - va.position);
    // At a pole sin(pi) is not exactly zero in floats, so coinciding points can differ slightly;
    // hence a threshold on the squared length instead of a test for zero.
    if (glm::dot(faceNormal, faceNormal) < 1e-12f) return; // collapsed at a pole
    // The sum of the three normals stands for the outward side, so callers may pass either
    // winding. Only the local indices are swapped.
    if (glm::dot(faceNormal, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must run around the outline, since a-c is the shared diagonal. Where two
// neighbouring corners meet at a pole, one triangle is dropped and the other still fills the gap.
void MeshBuilder::addQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(mesh, a, b, c);
    addTriangle(mesh, a, c, d);
}

void MeshBuilder::stitchRings(MeshData& mesh, std::uint32_t first, int ringCount, int segments) {
    // The last vertex of a ring repeats the first one's place, so s + 1 needs no wrap-around. With
    // 8 segments the stride is 9 and the first quad is 0, 1, 10, 9 (plus first).
    auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < ringCount; ++r) {
        std::uint32_t row = first + static_cast<std::uint32_t>(r) * stride;
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
            addQuad(mesh, row + s, row + s + 1, row + stride + s + 1, row + stride + s);
    }
}

MeshData MeshBuilder::box() {
    MeshData mesh;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // The helper axis must not be parallel to the normal, or the cross product would be zero.
        // Four vertices per face, 24 in all, keep the normals flat.
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(n, u);
        auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
            mesh.vertices.push_back({0.5f * (n + corner.x * u + corner.y * v), n});
        addQuad(mesh, first, first + 1, first + 2, first + 3);
    }
    return mesh;
}

MeshData MeshBuilder::sphere(int segments, int rings) {
    MeshData mesh;
    for (int r = 0; r <= rings; ++r) {
        float theta = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            float phi = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            mesh.vertices.push_back({0.5f * n, n});
        }
    }
    // `rings` counts the bands between poles, so there is one more ring of vertices.
    stitchRings(mesh, 0, rings + 1, segments);
    return mesh;
}

MeshData MeshBuilder::capsule(int segments, int ringsPerCap) {
    MeshData mesh;
    // Two hemispheres of radius 0.5 whose centres sit at y = +-0.5; the rings at the two equators
    // are joined by the straight side.
    int rings = 2 * ringsPerCap + 2;
    for (int r = 0; r < rings; ++r) {
        bool upper = r <= ringsPerCap;
        // The equator is emitted twice with the same normals, once per hemisphere. With 2 rings
        // per cap, r = 2 and r = 3 both give k = 2 (theta = pi / 2), at y = 0.5 and y = -0.5; the
        // quads between them form the side.
        int k = upper ? r : r - 1;
        float theta = glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(ringsPerCap);
        float centreY = upper ? 0.5f : -0.5f;
        for (int s = 0; s <= segments; ++s) {
            float phi = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            mesh.vertices.push_back({0.5f * n + glm::vec3(0.0f, centreY, 0.0f), n});
        }
    }
    stitchRings(mesh, 0, rings, segments);
    return mesh;
}

MeshData MeshBuilder::cylinder(int segments) {
    MeshData mesh;
    for (float y : {1.0f, -1.0f}) {
        for (int s = 0; s <= segments; ++s) {
            float phi = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 n(std::cos(phi), 0.0f, std::sin(phi));
            mesh.vertices.push_back({glm::vec3(0.5f * n.x, y, 0.5f * n.z), n});
        }
    }
    stitchRings(mesh, 0, 2, segments);
    // The caps get their own rim vertices because their normals point along y, not outward as on
    // the side.
    for (float y : {1.0f, -1.0f}) {
        glm::vec3 n(0.0f, y, 0.0f);
        auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({glm::vec3(0.0f, y, 0.0f), n});
        for (int s = 0; s < segments; ++s) {
            float phi = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            mesh.vertices.push_back({glm::vec3(0.5f * std::cos(phi), y, 0.5f * std::sin(phi)), n});
        }
        for (int s = 0; s < segments; ++s) {
            auto a = centre + 1 + static_cast<std::uint32_t>(s);
            // A cap's rim has no repeated vertex, so the last triangle wraps to the first: with 8
            // segments, s = 7 joins centre + 8 to centre + 1.
            auto b = centre + 1 + static_cast<std::uint32_t>((s + 1) % segments);
            addTriangle(mesh, centre, a, b);
        }
    }
    return mesh;
}

MeshData MeshBuilder::plane() {
    MeshData mesh;
    glm::vec3 n(0.0f, 1.0f, 0.0f);
    for (glm::vec2 c : {glm::vec2(-5, -5), glm::vec2(5, -5), glm::vec2(5, 5), glm::vec2(-5, 5)})
        mesh.vertices.push_back({glm::vec3(c.x, 0.0f, c.y), n});
    // In this order the cross product is (0, -100, 0), against the normal, so addTriangle() swaps
    // both triangles to face up. There is no underside.
    addQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

} // namespace wr
