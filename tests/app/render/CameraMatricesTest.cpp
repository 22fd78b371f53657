// The camera convention: the engine's left-handed frame reaches the screen unmirrored, and the
// faces of the built meshes that look at the viewer come out clockwise in the camera's and in the
// light's view alike (both passes cull with glFrontFace(GL_CW)).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/render/CameraMatrices.h"
#include "app/render/MeshBuilder.h"
#include "app/render/ShadowMap.h"
#include "platform/scene/Math.h"

namespace wr {
namespace {

glm::vec3 toNdc(const glm::mat4& viewProjection, glm::vec3 world) {
    glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    return glm::vec3(clip) / clip.w;
}

// Twice the signed area of a triangle in normalised device coordinates; > 0 is counter-clockwise.
float winding(glm::vec3 a, glm::vec3 b, glm::vec3 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Counts the triangles of `mesh` (placed by `model`) that face the viewer but are not clockwise in
// `viewProjection`, and those facing away that are not counter-clockwise. `toViewer` gives the
// direction from a point toward the viewer.
template <class ToViewer>
int wronglyWound(const MeshData& mesh, const glm::mat4& model, const glm::mat4& viewProjection, ToViewer toViewer) {
    int wrong = 0;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec3 world[3], normal(0.0f);
        for (int k = 0; k < 3; ++k) {
            const MeshVertex& v = mesh.vertices[mesh.indices[t + static_cast<std::size_t>(k)]];
            world[k] = glm::vec3(model * glm::vec4(v.position, 1.0f));
            normal += normalMatrix * v.normal;
        }
        glm::vec3 centre = (world[0] + world[1] + world[2]) / 3.0f;
        float facing = glm::dot(glm::normalize(normal), toViewer(centre));
        if (std::abs(facing) < 0.2f) continue; // seen edge-on
        float w = winding(toNdc(viewProjection, world[0]), toNdc(viewProjection, world[1]),
                          toNdc(viewProjection, world[2]));
        if ((facing > 0.0f) != (w < 0.0f)) ++wrong;
    }
    return wrong;
}

struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler; // degrees, as in the scene files
};
void PrintTo(const Pose& p, std::ostream* os) { *os << p.name; }

class CameraConvention : public ::testing::TestWithParam<Pose> {
protected:
    RenderCamera camera() const {
        RenderCamera c;
        c.position = GetParam().position;
        c.rotation = quatFromEuler(GetParam().euler);
        return c;
    }
};

TEST_P(CameraConvention, AheadIsTheCentreRightIsRightUpIsUp) {
    RenderCamera c = camera();
    CameraMatrices m = CameraMatrices::build(c, 9.0f / 16.0f);
    glm::vec3 forward = c.rotation * glm::vec3(0, 0, 1);
    glm::vec3 right = c.rotation * glm::vec3(1, 0, 0);
    glm::vec3 up = c.rotation * glm::vec3(0, 1, 0);
    EXPECT_LT(glm::distance(m.forward, forward), 1e-5f);
    EXPECT_LT(glm::distance(m.right, right), 1e-5f);
    EXPECT_LT(glm::distance(m.up, up), 1e-5f);

    glm::vec3 ahead = toNdc(m.viewProjection, c.position + forward * 10.0f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);

    glm::vec3 toRight = toNdc(m.viewProjection, c.position + forward * 10.0f + right);
    glm::vec3 above = toNdc(m.viewProjection, c.position + forward * 10.0f + up);
    EXPECT_GT(toRight.x, 0.05f) << "the camera's +x must be on the right of the picture";
    EXPECT_NEAR(toRight.y, 0.0f, 1e-4f);
    EXPECT_GT(above.y, 0.05f) << "and its +y at the top";
    EXPECT_NEAR(above.x, 0.0f, 1e-4f);

    EXPECT_GT(toNdc(m.viewProjection, c.position + forward * 50.0f).z, ahead.z) << "depth grows with distance";
    EXPECT_LT((m.viewProjection * glm::vec4(c.position - forward * 10.0f, 1.0f)).w, 0.0f) << "behind is clipped";
}

TEST_P(CameraConvention, FacesTowardTheCameraComeOutClockwise) {
    RenderCamera c = camera();
    CameraMatrices m = CameraMatrices::build(c, 1.0f);
    glm::vec3 forward = c.rotation * glm::vec3(0, 0, 1);
    auto toCamera = [&](glm::vec3 p) { return glm::normalize(c.position - p); };
    for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder, Primitive::Plane}) {
        // Squashed and turned, wholly in front of the camera (the plane is ten times larger).
        glm::vec3 size = glm::vec3(2, 1, 1.5f) * (p == Primitive::Plane ? 0.1f : 1.0f);
        glm::mat4 model = glm::translate(glm::mat4(1.0f), c.position + forward * 6.0f) *
                          glm::mat4_cast(quatFromEuler({15, 40, -10})) * glm::scale(glm::mat4(1.0f), size);
        EXPECT_EQ(wronglyWound(MeshBuilder::build(p), model, m.viewProjection, toCamera), 0)
            << "primitive " << static_cast<int>(p);
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraConvention,
                         ::testing::Values(Pose{"Identity", {0, 0, 0}, {0, 0, 0}},
                                           Pose{"GameplayCamera", {0, 5.6f, -7.5f}, {24, 0, 0}},
                                           Pose{"TurnedRight", {3, 1, 2}, {0, 90, 0}},
                                           Pose{"TiltedAndRolled", {-2, 4, 8}, {-30, 135, 20}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The shadow pass culls like the lit pass, so faces toward the light must be clockwise in its view.
TEST(LightView, FacesTowardTheLightComeOutClockwise) {
    CameraMatrices camera = CameraMatrices::build(RenderCamera{}, 1.0f);
    glm::mat4 model = glm::translate(glm::mat4(1.0f), camera.position + camera.forward * 8.0f) *
                      glm::mat4_cast(quatFromEuler({0, 25, 0}));
    for (glm::vec3 euler : {glm::vec3(50, -35, 0), glm::vec3(90, 0, 0), glm::vec3(20, 160, 0)}) {
        RenderLight light;
        light.direction = quatFromEuler(euler) * glm::vec3(0, 0, 1);
        glm::mat4 lightViewProjection = ShadowMap::lightViewProjection(light, camera);
        auto toLight = [&](glm::vec3) { return -glm::normalize(light.direction); };
        for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Capsule})
            EXPECT_EQ(wronglyWound(MeshBuilder::build(p, MeshBuilder::Detail::Coarse), model, lightViewProjection,
                                   toLight),
                      0)
                << "light " << euler.x << "," << euler.y << " primitive " << static_cast<int>(p);
    }
}

TEST(LightView, CoversTheShadowDistanceAheadOfTheCamera) {
    RenderCamera view;
    view.position = {0, 5.6f, -7.5f};
    view.rotation = quatFromEuler({24, 0, 0});
    CameraMatrices camera = CameraMatrices::build(view, 9.0f / 16.0f);
    RenderLight light;
    light.direction = quatFromEuler({50, -35, 0}) * glm::vec3(0, 0, 1);
    glm::mat4 lightViewProjection = ShadowMap::lightViewProjection(light, camera);
    auto inside = [&](glm::vec3 p) {
        glm::vec3 n = toNdc(lightViewProjection, p);
        return std::abs(n.x) <= 1.0f && std::abs(n.y) <= 1.0f && std::abs(n.z) <= 1.0f;
    };
    // The track under the runner and half the shadow distance ahead are in the map, and so is a
    // caster high above them.
    EXPECT_TRUE(inside({0, 0, 0}));
    EXPECT_TRUE(inside(camera.position + camera.forward * light.shadowDistance * 0.5f));
    EXPECT_TRUE(inside({0, 12, 10}));
    EXPECT_FALSE(inside(camera.position + camera.forward * light.shadowDistance * 2.0f));
    EXPECT_NEAR(ShadowMap::texelSize(light), light.shadowDistance / ShadowMap::kSize, 1e-6f);
}

TEST(CameraLens, NearFarAndFieldOfViewLandOnTheClipRange) {
    RenderCamera c;
    c.position = {0, 0, 0};
    c.nearClip = 0.5f;
    c.farClip = 200.0f;
    CameraMatrices m = CameraMatrices::build(c, 1.0f);
    EXPECT_NEAR(toNdc(m.viewProjection, {0, 0, 0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(toNdc(m.viewProjection, {0, 0, 200.0f}).z, 1.0f, 1e-3f);
    c.fovY = 90.0f; // vertical: the top edge is at 45 degrees
    m = CameraMatrices::build(c, 2.0f);
    EXPECT_NEAR(toNdc(m.viewProjection, {0, 10, 10}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(toNdc(m.viewProjection, {20, 0, 10}).x, 1.0f, 1e-4f) << "twice as wide as high";
}

} // namespace
} // namespace wr
