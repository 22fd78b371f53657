// The rows where the sky can show: rows that the ground covers from edge to edge are left out,
// and nothing is left out on a guess.
#include <gtest/gtest.h>

#include <vector>

#include "app/render/CameraMatrices.h"
#include "app/render/SkyRows.h"

namespace wr {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// A camera 5.6 m up looking along +z and a little down, as in the game.
CameraMatrices camera() {
    RenderCamera c;
    c.position = {0.0f, 5.6f, 0.0f};
    c.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)); // pitch down
    c.nearClip = 0.1f;
    c.farClip = 320.0f;
    return CameraMatrices::build(c, static_cast<float>(kWidth) / kHeight);
}

// A horizontal quad at height y from z0 to z1, x from -halfWidth to halfWidth.
SkyFace ground(float y, float z0, float z1, float halfWidth) {
    return {glm::vec3(-halfWidth, y, z0), glm::vec3(halfWidth, y, z0), glm::vec3(halfWidth, y, z1),
            glm::vec3(-halfWidth, y, z1)};
}

SkyRows::Range rows(const std::vector<SkyFace>& faces) {
    return SkyRows::visible(faces, camera().viewProjection, 0.2f, 300.0f, kWidth, kHeight);
}

TEST(SkyRowsTest, WideGroundHidesTheRowsBelowItsFarEdge) {
    const SkyRows::Range r = rows({ground(0.0f, -20.0f, 250.0f, 400.0f)});
    EXPECT_EQ(r.first, 0);
    EXPECT_GT(r.end, kHeight / 10) << "the sky above the ground's far edge stays";
    EXPECT_LT(r.end, kHeight / 2) << "the rows the ground fills are left out";
}

TEST(SkyRowsTest, NearerFarEdgeLeavesMoreSkyAndPiecesAddUp) {
    const SkyRows::Range far = rows({ground(0.0f, -20.0f, 250.0f, 400.0f)});
    const SkyRows::Range nearer = rows({ground(0.0f, -20.0f, 60.0f, 400.0f)});
    EXPECT_GT(nearer.end, far.end);
    // Two pieces side by side, overlapping a little, cover as one.
    const SkyRows::Range halves = rows({ground(0.0f, -20.0f, 250.0f, 400.0f), ground(0.0f, -20.0f, 250.0f, 400.0f)});
    const SkyRows::Range split = rows({{glm::vec3(-400, 0, -20), glm::vec3(1, 0, -20), glm::vec3(1, 0, 250),
                                        glm::vec3(-400, 0, 250)},
                                       {glm::vec3(-1, 0, -20), glm::vec3(400, 0, -20), glm::vec3(400, 0, 250),
                                        glm::vec3(-1, 0, 250)}});
    EXPECT_EQ(halves.end, far.end);
    EXPECT_NEAR(split.end, far.end, 1);
}

TEST(SkyRowsTest, NothingIsLeftOutWhereTheSkyMayShow) {
    struct Case {
        const char* what;
        std::vector<SkyFace> faces;
    };
    const std::vector<Case> cases = {
        {"no faces", {}},
        {"a path narrower than the view leaves the sky beside it", {ground(0.0f, -20.0f, 250.0f, 0.5f)}},
        {"ground wholly behind the camera", {ground(0.0f, -200.0f, -10.0f, 400.0f)}},
        {"ground past the far limit", {ground(0.0f, 310.0f, 900.0f, 2000.0f)}},
        {"a gap between two pieces", {ground(0.0f, -20.0f, 250.0f, 400.0f)}},
    };
    // The gap case: split the ground with a two-metre hole in the middle.
    std::vector<Case> all = cases;
    all.back().faces = {{glm::vec3(-400, 0, -20), glm::vec3(-1, 0, -20), glm::vec3(-1, 0, 250), glm::vec3(-400, 0, 250)},
                        {glm::vec3(1, 0, -20), glm::vec3(400, 0, -20), glm::vec3(400, 0, 250), glm::vec3(1, 0, 250)}};
    for (const Case& c : all) {
        const SkyRows::Range r = rows(c.faces);
        EXPECT_EQ(r.first, 0) << c.what;
        EXPECT_EQ(r.end, kHeight) << c.what;
    }
}

} // namespace
} // namespace wr
