// The built-in primitives: the sizes the scene files rely on, unit normals, a bounding radius and
// half extents that hold them, and one consistent winding (closed shapes have no holes and no flipped triangles),
// which face culling depends on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "app/render/MeshBuilder.h"

namespace wr {
namespace {

// Builds each primitive in kShapes at three detail levels and checks the vertices and indices that
// come back. A row of the table gives the corners of the expected extent and whether the surface
// closes. The suite crosses the rows with the detail levels, so one new row adds three runs of
// each parameterised test. The first such test reads positions and normals, the second follows the
// indices, and a plain test compares index counts between levels.
struct Shape {
    const char* name;
    Primitive primitive;
    glm::vec3 low, high; // extent from DrawList.h
    bool closed;
};
// GoogleTest finds this by argument lookup and prints the name in a failure instead of the
// struct's raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

const Shape kShapes[] = {
    {"Box", Primitive::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {"Sphere", Primitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {"Cylinder", Primitive::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {"Capsule", Primitive::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {"Plane", Primitive::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
};

using Key = std::tuple<long, long, long>;
// Rounds to steps of 0.0001 so that seam vertices with tiny float differences share one map key:
// 0.5 and 0.50002 both become 5000.
Key keyOf(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

class Primitives : public ::testing::TestWithParam<std::tuple<Shape, MeshBuilder::Detail>> {};

TEST_P(Primitives, SizedAsDocumentedAndHeldByTheBoundingRadius) {
    const auto& [shape, detail] = GetParam();
    MeshData mesh = MeshBuilder::build(shape.primitive, detail);
    ASSERT_FALSE(mesh.vertices.empty());
    // Inverted bounds, so the first vertex replaces both.
    glm::vec3 low(1e9f), high(-1e9f);
    float farthest = 0.0f;
    for (const MeshVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        farthest = std::max(farthest, glm::length(v.position));
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    // The coarse and tiny round meshes have few enough sides that they fall a little short between
    // axes.
    float tolerance = detail == MeshBuilder::Detail::Fine ? 1e-4f : 0.03f;
    EXPECT_LT(glm::distance(low, shape.low), tolerance);
    EXPECT_LT(glm::distance(high, shape.high), tolerance);
    float radius = MeshBuilder::boundingRadius(shape.primitive);
    // The radius is asked for without a detail level, so one value has to suit all three. For the
    // box the farthest corner lies at about 0.866, which leaves room for a radius up to about
    // 0.884 under the next check.
    EXPECT_LE(farthest, radius + 1e-4f) << "culling would drop visible parts";
    EXPECT_GT(farthest, radius * 0.98f) << "a looser sphere than needed";
    // The box that the shadow casters' reach is measured from holds every vertex.
    const glm::vec3 half = MeshBuilder::halfExtents(shape.primitive);
    // The larger reach on either side of the origin, axis by axis: the plane gives (5, 0, 5).
    EXPECT_LE(glm::distance(half, glm::max(-low, high)), tolerance) << "the half extents fit the mesh";
}

TEST_P(Primitives, TrianglesTurnOneWayAndCloseTheSurface) {
    const auto& [shape, detail] = GetParam();
    MeshData mesh = MeshBuilder::build(shape.primitive, detail);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    std::map<std::pair<Key, Key>, int> edges; // directed, by position (seams repeat vertices)
    int againstNormals = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const MeshVertex* v[3];
        for (int k = 0; k < 3; ++k) {
            std::uint32_t index = mesh.indices[t + static_cast<std::size_t>(k)];
            // Has to stop the test before the next line takes the vertex's address.
            ASSERT_LT(index, mesh.vertices.size());
            v[k] = &mesh.vertices[index];
        }
        // The cross product is twice the triangle's area long, so corners that coincide give zero.
        glm::vec3 face = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
        ASSERT_GT(glm::length(face), 1e-7f) << "no collapsed triangles";
        if (glm::dot(face, v[0]->normal + v[1]->normal + v[2]->normal) <= 0.0f) ++againstNormals;
        // Edges run 0-1, 1-2 and 2-0. A neighbour wound the same way walks the shared edge
        // backwards.
        for (int k = 0; k < 3; ++k) ++edges[{keyOf(v[k]->position), keyOf(v[(k + 1) % 3]->position)}];
    }
    EXPECT_EQ(againstNormals, 0) << "every triangle turns the same way about its normals";
    // The plane's rim has no neighbours, so only the checks above apply to it.
    if (!shape.closed) return;
    int open = 0, doubled = 0;
    // Triangles ABC and CBD store BC once and CB once, which match. Were the second one turned to
    // BCD, BC would count two and CB would be absent, so both tallies would rise.
    for (const auto& [edge, count] : edges) {
        doubled += count > 1;
        auto back = edges.find({edge.second, edge.first});
        open += back == edges.end() || back->second != count;
    }
    EXPECT_EQ(doubled, 0) << "an edge used twice the same way: a flipped neighbour";
    EXPECT_EQ(open, 0) << "a hole in the surface";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Primitives,
                         ::testing::Combine(::testing::ValuesIn(kShapes),
                                            ::testing::Values(MeshBuilder::Detail::Fine, MeshBuilder::Detail::Coarse,
                                                              MeshBuilder::Detail::Tiny)),
                         [](const auto& suite) {
                             // The parts join to names such as BoxFine, which must be unique and
                             // free of spaces for GoogleTest.
                             const MeshBuilder::Detail d = std::get<1>(suite.param);
                             return std::string(std::get<0>(suite.param).name) +
                                    (d == MeshBuilder::Detail::Fine     ? "Fine"
                                     : d == MeshBuilder::Detail::Coarse ? "Coarse"
                                                                        : "Tiny");
                         });

TEST(PrimitiveDetail, EachLevelOfARoundMeshIsSmallerThanTheOneAbove) {
    for (Primitive p : {Primitive::Sphere, Primitive::Cylinder, Primitive::Capsule}) {
        const std::size_t fine = MeshBuilder::build(p, MeshBuilder::Detail::Fine).indices.size();
        const std::size_t coarse = MeshBuilder::build(p, MeshBuilder::Detail::Coarse).indices.size();
        const std::size_t tiny = MeshBuilder::build(p, MeshBuilder::Detail::Tiny).indices.size();
        // Coarse must have less than half the indices of fine, while tiny need only be smaller
        // than coarse.
        EXPECT_LT(coarse * 2, fine) << static_cast<int>(p);
        EXPECT_LT(tiny, coarse) << static_cast<int>(p);
    }
}

} // namespace
} // namespace wr
