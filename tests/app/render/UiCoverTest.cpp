// Whether opaque UI hides the whole framebuffer (the 3D scene is then skipped), or bands of rows at
// its top and bottom (the scene is not drawn there): only where every pixel is certainly opaque,
// never on a guess.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/render/GlyphAtlas.h"
#include "app/render/Renderer.h"
#include "app/render/UiBatch.h"
#include "app/render/UiCover.h"

namespace wr {
namespace {

// Feeds hand-made lists of UI items through a real UiBatch and asks UiCover which framebuffer
// pixels they surely hide. The fixture's helpers build the geometry, pair it with a UiScaler of
// the same size as the framebuffer, and hand both to coveredBands or occluders. Input rectangles
// are in reference units, expected results in framebuffer pixels, so at 540 x 960 the numbers
// halve. Most negative cases start from a shape that would count and change one property, which
// makes that property the reason for the result.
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
    // The step must be above zero or the loop never ends. The last band may overhang: bands(162,
    // 160) starts its twelfth at 1760 and ends at 1922, past the 1920 of the canvas.
    for (float y = 0.0f; y < kH; y += step) items.push_back(backdrop({0, y, kW, height}));
    return items;
}

class UiCoverTest : public ::testing::Test {
protected:
    // Declared before the batch, which is constructed with it; members are initialised in
    // declaration order.
    GlyphAtlas atlas{RendererConfig{}.boldFont, RendererConfig{}.regularFont};
    // Stands in for the sprite lookup: "RoundedRect" yields an empty reference, any other name
    // sprite 7 over the full uv range, so "Photo" needs no image.
    UiBatch batch{atlas, [](const std::string& name) {
                      if (name == "RoundedRect") return SpriteRef{};
                      return SpriteRef{7, {0, 0, 1, 1}};
                  }};

    UiCover::Bands hiddenBands(const std::vector<UiItem>& items, int width = 540, int height = 960) {
        return UiCover::coveredBands(batch.build(items, 0.0f), UiScaler(width, height), width, height);
    }
    // Keeps the order UiCover returns and drops the quad index, so the expected lists must name
    // the rectangles in that same order.
    std::vector<UiCover::PixelRect> occluders(const std::vector<UiItem>& items) {
        std::vector<UiCover::PixelRect> rects;
        for (const UiCover::Occluder& o : UiCover::occluders(batch.build(items, 0.0f), UiScaler(540, 960), 540, 960))
            rects.push_back(o.rect);
        return rects;
    }
    // The whole framebuffer hidden: every row counted from the top.
    bool covers(const std::vector<UiItem>& items, int width = 540, int height = 960) {
        // The top count alone decides, because a fully hidden screen reports all its rows there
        // and 0 at the bottom.
        return hiddenBands(items, width, height).top >= height;
    }
};

TEST_F(UiCoverTest, OpaqueSquareBackdropsHideTheFramebuffer) {
    EXPECT_TRUE(covers({backdrop({0, 0, kW, kH})})) << "one full-screen backdrop";
    EXPECT_TRUE(covers(bands(162, 160))) << "bands overlapping by two reference pixels (the loading screen)";
    EXPECT_TRUE(covers({backdrop({0, 0, kW, kH}), UiItem(UiText{})})) << "text over the backdrop changes nothing";
    // At 541 x 961 the scale is 961 / 1920, about 0.5005, so the centred canvas is some 540.6
    // pixels wide and leaves a sliver at each side. The overhang of 50 units covers it.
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
        // Only the wide window overrides these: 1280 x 960 scales by 0.5, so the canvas fills 540
        // columns and leaves 370 free on either side.
        int width = 540;
        int height = 960;
    };
    UiItem faded = backdrop({0, 0, kW, kH});
    // The quad's own colour stays at alpha 1; only the item's alpha is lowered, so both have to be
    // taken into account.
    faded.alpha = 0.98f;
    UiItem clipped = backdrop({0, 0, kW, kH});
    // Ends 40 units early, which leaves the last 20 rows of 960 open.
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

// At 540 x 960 a reference pixel is half a framebuffer pixel.
TEST_F(UiCoverTest, BandsAcrossTheTopAndBottomAreCountedFromTheirEdge) {
    UiItem translucentBanner = backdrop({0, kH - 100, kW, 100});
    translucentBanner.alpha = 0.9f;
    UiQuad roundedBanner = backdrop({0, kH - 100, kW, 100});
    roundedBanner.cornerRadius = 20.0f;
    struct Case {
        const char* what;
        std::vector<UiItem> items;
        // Expected hidden rows counted inwards from each edge. A banner from 1820 to 1920 hides
        // rows 910 to 960, hence 50; one ending at 1916 leaves two rows open at the edge and so
        // counts 0.
        int top;
        int bottom;
    };
    const std::vector<Case> cases = {
        {"a banner at the bottom", {backdrop({0, kH - 100, kW, 100})}, 0, 50},
        {"a bar at the top and a banner at the bottom", {backdrop({0, 0, kW, 60}), backdrop({0, kH - 100, kW, 100})}, 30, 50},
        {"a banner over the bottom half of a screen-wide band", {backdrop({0, kH - 100, kW, 100}), backdrop({0, kH - 200, kW, 101})}, 0, 100},
        {"a banner off the bottom edge", {backdrop({0, kH - 104, kW, 100})}, 0, 0},
        {"a banner short of one side", {backdrop({0, kH - 100, kW - 4, 100})}, 0, 0},
        {"a translucent banner", {translucentBanner}, 0, 0},
        {"a banner with rounded corners", {roundedBanner}, 0, 0},
        {"a card in the middle", {backdrop({0, 800, kW, 200})}, 0, 0},
        {"the whole screen: every row counts from the top", {backdrop({0, 0, kW, kH})}, 960, 0},
    };
    for (const Case& c : cases) {
        const UiCover::Bands b = hiddenBands(c.items);
        EXPECT_EQ(b.top, c.top) << c.what;
        EXPECT_EQ(b.bottom, c.bottom) << c.what;
    }
}

// Where opaque UI hides the scene in the middle of the screen (a card): only pixels certainly
// opaque, rounded cards by the bars between their corners, nothing too small to be worth it.
TEST_F(UiCoverTest, OccludersAreThePixelsOpaqueShapesCertainlyHide) {
    using Rect = UiCover::PixelRect;
    auto card = [](auto change) {
        UiQuad q = backdrop({100, 200, 400, 600}); // pixels 50..250 x 100..400 at 540 x 960
        change(q);
        return std::vector<UiItem>{q};
    };
    UiItem faded = backdrop({100, 200, 400, 600});
    faded.alpha = 0.9f;
    UiItem clipped = backdrop({100, 200, 400, 600});
    // Cuts the card, 200 to 800 units high, at 500: its rows 100 to 400 shrink to 100 to 250.
    clipped.clip = UiRect{0, 0, kW, 500};
    struct Case {
        const char* what;
        std::vector<UiItem> items;
        // Each is x0, y0, x1, y1 with exclusive ends. A radius of 40 units is 20 pixels, so the
        // rounded card gives one bar 20 narrower at each side and one 20 shorter at each end.
        std::vector<Rect> rects;
    };
    const std::vector<Case> cases = {
        {"a square card", card([](UiQuad&) {}), {{50, 100, 250, 400}}},
        {"a rounded card: the bars between its corners", card([](UiQuad& q) { q.cornerRadius = 40.0f; }),
         {{70, 100, 230, 400}, {50, 120, 250, 380}}},
        {"a pill: its radius clamped to half its height leaves one bar",
         {[] {
             UiQuad q = backdrop({100, 200, 400, 100});
             // Clamped to 50 units, or 25 pixels: the upright bar spans 75 to 225, while the
             // full-width bar shrinks to rows 125 to 125 and is dropped.
             q.cornerRadius = 500.0f;
             return q;
         }()},
         {{75, 100, 225, 150}}},
        {"clipped", {clipped}, {{50, 100, 250, 250}}},
        {"hanging off the screen", {backdrop({-100, -100, 300, 300})}, {{0, 0, 100, 100}}},
        {"narrower than the least worth it", {backdrop({100, 200, 62, 600})}, {}},
        {"translucent", card([](UiQuad& q) { q.color.w = 0.99f; }), {}},
        {"faded by its canvas group", {faded}, {}},
        {"a radial fill", card([](UiQuad& q) {
             q.fillAmount = 0.5f;
             q.fillMethod = UiFill::Radial360;
         }),
         {}},
        {"a sprite", card([](UiQuad& q) { q.sprite = "Photo"; }), {}},
        {"text", {UiItem(UiText{})}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(occluders(c.items), c.rects) << c.what;
}

} // namespace
} // namespace wr
