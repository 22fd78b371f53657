// The frame's meshes merged in world space: positions and normals turned by each model matrix
// (also a mirrored one, and a box flattened to nothing in one axis), indices moved to each mesh's
// own vertices, colour and emissive carried to every vertex, ranges counting what they hold.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/MeshBatch.h"

namespace wr {
namespace {

glm::vec3 normalOf(const BatchVertex& v) { return glm::vec3(v.normal) / 32767.0f; }

MeshDraw drawWith(const glm::mat4& model) {
    MeshDraw draw;
    draw.primitive = Primitive::Box;
    draw.model = model;
    draw.color = {0.25f, 0.5f, 0.75f, 1.0f};
    draw.emissive = 1.0f;
    return draw;
}

// For every vertex of the box: where the model puts it, and which way its face points then.
void expectTurned(const MeshBatch& batch, std::size_t first, const MeshData& box, const glm::mat4& model,
                  const std::vector<glm::vec3>& expectedNormals) {
    for (std::size_t i = 0; i < box.vertices.size(); ++i) {
        const BatchVertex& v = batch.vertices()[first + i];
        const glm::vec3 expected(model * glm::vec4(box.vertices[i].position, 1.0f));
        EXPECT_LT(glm::distance(v.position, expected), 1e-5f) << "vertex " << i;
        EXPECT_LT(glm::distance(normalOf(v), expectedNormals[i]), 1e-3f) << "vertex " << i;
    }
}

TEST(MeshBatch, PositionsAndNormalsFollowTheModelMatrix) {
    const MeshData box = MeshBuilder::box();
    struct Case {
        const char* name;
        glm::mat4 model;
        glm::vec3 (*normal)(glm::vec3 local);
    };
    const Case cases[] = {
        // Stretched along x: the faces keep their directions (a naive model * normal would not
        // keep them unit length, and a shear would tilt them).
        {"stretched and moved", glm::scale(glm::translate(glm::mat4(1.0f), {3, 1, -2}), {4, 1, 0.5f}),
         [](glm::vec3 n) { return n; }},
        {"turned a quarter about y", glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 1, 0}),
         [](glm::vec3 n) { return glm::vec3(n.z, n.y, -n.x); }},
        // Mirrored in x: the +x face now faces -x, the others stay.
        {"mirrored", glm::scale(glm::mat4(1.0f), {-1, 1, 1}), [](glm::vec3 n) { return glm::vec3(-n.x, n.y, n.z); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBatch batch;
        batch.append(box, drawWith(c.model));
        std::vector<glm::vec3> normals;
        for (const MeshVertex& v : box.vertices) normals.push_back(c.normal(v.normal));
        expectTurned(batch, 0, box, c.model, normals);
    }
}

TEST(MeshBatch, AFlattenedBoxKeepsTheNormalOfItsTopFace) {
    const MeshData box = MeshBuilder::box();
    MeshBatch batch;
    batch.append(box, drawWith(glm::scale(glm::mat4(1.0f), {2, 0, 2})));
    for (std::size_t i = 0; i < box.vertices.size(); ++i) {
        if (box.vertices[i].normal.y < 0.5f) continue;
        EXPECT_LT(glm::distance(normalOf(batch.vertices()[i]), glm::vec3(0, 1, 0)), 1e-3f) << "vertex " << i;
    }
}

TEST(MeshBatch, IndicesPointAtEachMeshsOwnVerticesAndRangesCountThem) {
    const MeshData box = MeshBuilder::box();
    const MeshData sphere = MeshBuilder::build(Primitive::Sphere, MeshBuilder::Detail::Coarse);
    MeshBatch batch;
    batch.begin();
    batch.append(box, drawWith(glm::mat4(1.0f)));
    MeshDraw ball = drawWith(glm::translate(glm::mat4(1.0f), {0, 5, 0}));
    ball.color = {1, 0, 0, 0.5f};
    ball.emissive = 0.0f;
    batch.append(sphere, ball);
    const MeshBatch::Range first = batch.current();
    batch.begin();
    batch.append(box, drawWith(glm::translate(glm::mat4(1.0f), {9, 0, 0})));
    const MeshBatch::Range second = batch.current();

    EXPECT_EQ(first.firstIndex, 0u);
    EXPECT_EQ(first.indexCount, box.indices.size() + sphere.indices.size());
    EXPECT_EQ(first.meshes, 2);
    EXPECT_EQ(first.vertices, static_cast<int>(box.vertices.size() + sphere.vertices.size()));
    EXPECT_EQ(second.firstIndex, first.indexCount);
    EXPECT_EQ(second.meshes, 1);
    ASSERT_EQ(batch.indices().size(), first.indexCount + second.indexCount);
    // The sphere's triangles use the sphere's vertices, coloured as the sphere, not emissive.
    const std::size_t sphereVertex0 = box.vertices.size();
    for (std::size_t i = 0; i < sphere.indices.size(); ++i) {
        const std::uint32_t index = batch.indices()[box.indices.size() + i];
        ASSERT_EQ(index, sphereVertex0 + sphere.indices[i]);
        EXPECT_EQ(batch.vertices()[index].color, glm::vec4(1, 0, 0, 0.5f));
        EXPECT_EQ(batch.vertices()[index].normal.w, 0);
        EXPECT_NEAR(batch.vertices()[index].position.y, 5.0f, 0.51f);
    }
    // The last box's indices point past both earlier meshes; its vertices are emissive.
    for (std::size_t i = 0; i < second.indexCount; ++i) {
        const std::uint32_t index = batch.indices()[second.firstIndex + i];
        EXPECT_GE(index, box.vertices.size() + sphere.vertices.size());
        EXPECT_EQ(batch.vertices()[index].normal.w, 32767);
    }
    batch.clear();
    EXPECT_TRUE(batch.vertices().empty());
    EXPECT_TRUE(batch.indices().empty());
}

// A mesh drawn again (a shadow caster already in the lit pass) adds indices to the very vertices
// of its first copy, and none of its own.
TEST(MeshBatch, AMeshAppendedAgainReusesItsVertices) {
    const MeshData box = MeshBuilder::box();
    const MeshData sphere = MeshBuilder::build(Primitive::Sphere, MeshBuilder::Detail::Coarse);
    MeshBatch batch;
    batch.begin();
    batch.append(box, drawWith(glm::mat4(1.0f)));
    const std::uint32_t ball = batch.append(sphere, drawWith(glm::translate(glm::mat4(1.0f), {0, 5, 0})));
    const MeshBatch::Range lit = batch.current();
    batch.begin();
    batch.appendAgain(sphere, ball);
    const MeshBatch::Range again = batch.current();

    EXPECT_EQ(ball, box.vertices.size());
    EXPECT_EQ(batch.vertices().size(), box.vertices.size() + sphere.vertices.size());
    EXPECT_EQ(again.firstIndex, lit.indexCount);
    EXPECT_EQ(again.indexCount, sphere.indices.size());
    EXPECT_EQ(again.meshes, 1);
    for (std::size_t i = 0; i < sphere.indices.size(); ++i)
        ASSERT_EQ(batch.indices()[again.firstIndex + i], batch.indices()[box.indices.size() + i]) << "index " << i;
}

} // namespace
} // namespace wr
