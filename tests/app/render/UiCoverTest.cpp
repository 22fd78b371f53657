// Whether opaque UI hides the whole framebuffer (the 3D scene is then skipped): only when every
// pixel is certainly opaque, never on a guess.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/render/GlyphAtlas.h"
#include "app/render/Renderer.h"
#include "app/render/UiBatch.h"
#include "app/render/UiCover.h"

namespace wr {
namespace {

constexpr float kW = UiScaler::kReferenceWidth;
constexpr float kH = UiScaler::kReferenceHeight;

UiQuad backdrop(UiRect rect) {
    UiQuad q;
    q.rect = rect;
    q.color = {0.3f, 0.6f, 1.0f, 1.0f};
    return q;
}

// Full-width bands from the top, each `height` tall, `step` apart (a step above the height leaves gaps).
std::vector<UiItem> bands(float height, float step) {
    std::vector<UiItem> items;
    for (float y = 0.0f; y < kH; y += step) items.push_back(backdrop({0, y, kW, height}));
    return items;
}

class UiCoverTest : public ::testing::Test {
protected:
    GlyphAtlas atlas{RendererConfig{}.boldFont, RendererConfig{}.regularFont};
    UiBatch batch{atlas, [](const std::string& name) {
                      if (name == "RoundedRect") return SpriteRef{};
                      return SpriteRef{7, {0, 0, 1, 1}};
                  }};

    bool covers(const std::vector<UiItem>& items, int width = 540, int height = 960) {
        return UiCover::coversFramebuffer(batch.build(items, 0.0f), UiScaler(width, height), width, height);
    }
};

TEST_F(UiCoverTest, OpaqueSquareBackdropsHideTheFramebuffer) {
    EXPECT_TRUE(covers({backdrop({0, 0, kW, kH})})) << "one full-screen backdrop";
    EXPECT_TRUE(covers(bands(162, 160))) << "bands overlapping by two reference pixels (the loading screen)";
    EXPECT_TRUE(covers({backdrop({0, 0, kW, kH}), UiItem(UiText{})})) << "text over the backdrop changes nothing";
    EXPECT_TRUE(covers({backdrop({-50, -50, kW + 100, kH + 100})}, 541, 961)) << "odd sizes, overhanging";
}

TEST_F(UiCoverTest, AnythingThatMayLetTheSceneThroughDoesNotHideIt) {
    auto with = [](auto change) {
        UiQuad q = backdrop({0, 0, kW, kH});
        change(q);
        return std::vector<UiItem>{q};
    };
    struct Case {
        const char* what;
        std::vector<UiItem> items;
        int width = 540;
        int height = 960;
    };
    UiItem faded = backdrop({0, 0, kW, kH});
    faded.alpha = 0.98f;
    UiItem clipped = backdrop({0, 0, kW, kH});
    clipped.clip = UiRect{0, 0, kW, kH - 40};
    const std::vector<Case> cases = {
        {"no UI", {}},
        {"a gap of four reference pixels between bands", bands(160, 164)},
        {"a band missing at the bottom", {backdrop({0, 0, kW, kH - 4})}},
        {"a column missing at the side", {backdrop({2, 0, kW, kH})}},
        {"translucent", with([](UiQuad& q) { q.color.w = 0.99f; })},
        {"faded by its canvas group", {faded}},
        {"clipped short", {clipped}},
        {"rounded corners", with([](UiQuad& q) { q.cornerRadius = 12.0f; })},
        {"a radial fill", with([](UiQuad& q) {
             q.fillAmount = 0.9f;
             q.fillMethod = UiFill::Radial360;
         })},
        {"a sprite, whose pixels may be transparent", with([](UiQuad& q) { q.sprite = "Photo"; })},
        {"a wider window shows the scene beside the canvas", {backdrop({0, 0, kW, kH})}, 1280, 960},
    };
    for (const Case& c : cases) EXPECT_FALSE(covers(c.items, c.width, c.height)) << c.what;
}

} // namespace
} // namespace wr
