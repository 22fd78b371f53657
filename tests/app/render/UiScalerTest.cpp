// The renderer draws the 1080 x 1920 canvas where the engine's UI maps the pointer: both must put
// every canvas point on the same framebuffer pixel, for any window shape.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/render/UiScaler.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace wr {
namespace {

struct Screen {
    const char* name;
    int width;
    int height;
    float scale;      // expected framebuffer pixels per canvas pixel
    glm::vec2 offset; // expected framebuffer position of the canvas origin
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class UiScaling : public ::testing::TestWithParam<Screen> {};

TEST_P(UiScaling, FitsCentredAndMatchesThePointerMapping) {
    const Screen& s = GetParam();
    UiScaler scaler(static_cast<float>(s.width), static_cast<float>(s.height));
    EXPECT_FLOAT_EQ(scaler.scale(), s.scale);
    glm::vec2 origin = scaler.toFramebuffer({0, 0});
    EXPECT_NEAR(origin.x, s.offset.x, 1e-3f);
    EXPECT_NEAR(origin.y, s.offset.y, 1e-3f);

    test::TestWorld tw;
    tw.world->input().setScreenSize(s.width, s.height);
    const UISystem& ui = tw.world->ui();
    for (glm::vec2 canvas : {glm::vec2(0, 0), glm::vec2(1080, 1920), glm::vec2(540, 960), glm::vec2(77, 1800),
                             glm::vec2(-120, 2000)}) {
        glm::vec2 drawn = scaler.toFramebuffer(canvas);
        Vec2 pointer = ui.canvasToScreen(Vec2{canvas.x, canvas.y});
        EXPECT_NEAR(drawn.x, pointer.x, 1e-3f) << canvas.x << "," << canvas.y;
        EXPECT_NEAR(drawn.y, pointer.y, 1e-3f) << canvas.x << "," << canvas.y;
        glm::vec2 back = scaler.toReference(drawn);
        EXPECT_NEAR(back.x, canvas.x, 1e-2f);
        EXPECT_NEAR(back.y, canvas.y, 1e-2f);
    }
}

TEST_P(UiScaling, TheVisibleCanvasIsTheWholeFramebuffer) {
    const Screen& s = GetParam();
    UiScaler scaler(static_cast<float>(s.width), static_cast<float>(s.height));
    UiRect v = scaler.visibleCanvas();
    // It holds the reference area, and its corners map onto the framebuffer's corners.
    EXPECT_LE(v.x, 1e-3f);
    EXPECT_LE(v.y, 1e-3f);
    EXPECT_GE(v.x + v.width, 1080.0f - 1e-2f);
    EXPECT_GE(v.y + v.height, 1920.0f - 1e-2f);
    glm::vec2 far = scaler.toFramebuffer({v.x + v.width, v.y + v.height});
    EXPECT_NEAR(far.x, static_cast<float>(s.width), 1e-2f);
    EXPECT_NEAR(far.y, static_cast<float>(s.height), 1e-2f);
    EXPECT_NEAR(v.width * scaler.scale(), static_cast<float>(s.width), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiScaling,
                         ::testing::Values(Screen{"Reference", 1080, 1920, 1.0f, {0, 0}},
                                           Screen{"HalfSize", 540, 960, 0.5f, {0, 0}},
                                           // Wider than 9:16: bars left and right.
                                           Screen{"Landscape", 1280, 720, 0.375f, {437.5f, 0}},
                                           // Taller than 9:16: bars above and below.
                                           Screen{"TallPhone", 1080, 2400, 1.0f, {0, 240}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace wr
