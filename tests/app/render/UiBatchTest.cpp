// UI geometry: what each item turns into (clipping, pressed feedback, fills, fading, shadows) and
// how few draw ranges a screen needs (a new one only where another sprite texture is bound).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/render/GlyphAtlas.h"
#include "app/render/Renderer.h"
#include "app/render/UiBatch.h"

namespace wr {
namespace {

// Feeds hand-made UI items to UiBatch::build and inspects the geometry it returns, with no
// graphics device involved. Each quad is four vertices, and ranges group consecutive quads that
// can be drawn with one texture. The fixture's sprite lookup answers with the made-up texture
// numbers below, so the expected ranges and uv values can be worked out by hand. The second
// argument of build is the time in seconds, which matters here only for the caret.
constexpr unsigned kBuiltInAtlas = 7; // the built-in sprites share one texture
constexpr unsigned kPhoto = 9;        // a loaded PNG has its own

class UiBatchTest : public ::testing::Test {
protected:
    // Must stay above batch: members are initialised in the order of declaration, and batch is
    // constructed with the atlas.
    GlyphAtlas atlas{RendererConfig{}.boldFont, RendererConfig{}.regularFont};
    // RoundedRect gets a default SpriteRef and is drawn as a plain shape. Other names except Photo
    // share one uv area, given as two corners: u from 0.5 to 0.75, v from 0.25 to 0.5.
    UiBatch batch{atlas, [](const std::string& name) {
                      if (name == "RoundedRect") return SpriteRef{};
                      if (name == "Photo") return SpriteRef{kPhoto, {0, 0, 1, 1}};
                      return SpriteRef{kBuiltInAtlas, {0.5f, 0.25f, 0.75f, 0.5f}};
                  }};

    static UiQuad quad(UiRect rect, const std::string& sprite = "RoundedRect") {
        UiQuad q;
        q.rect = rect;
        q.sprite = sprite;
        return q;
    }
    static UiText text(const std::string& s) {
        UiText t;
        t.rect = {0, 0, 400, 100};
        t.text = s;
        return t;
    }
    // The rectangle a quad's four vertices span.
    static UiRect spanned(const UiGeometry& g, std::size_t quadIndex) {
        // Vertices 0 and 2 are opposite corners, top left and bottom right, so their difference is
        // the size.
        const UiVertex* v = &g.vertices[quadIndex * 4];
        return {v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x, v[2].position.y - v[0].position.y};
    }
    static void expectRect(const UiRect& got, const UiRect& want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
        EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
        EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
    }
};

TEST_F(UiBatchTest, OnlyAnotherSpriteTextureStartsANewRange) {
    // Shapes and glyphs join whichever range is open. The leading shape even shares the range of
    // the coin after it, and the shape behind the photo stays with the photo. Only Photo and the
    // last Coin force a change.
    std::vector<UiItem> items = {quad({0, 0, 10, 10}), quad({0, 0, 10, 10}, "Coin"), text("Hi"),
                                 quad({0, 0, 10, 10}), quad({0, 0, 10, 10}, "Star"), quad({0, 0, 10, 10}, "Photo"),
                                 quad({0, 0, 10, 10}), quad({0, 0, 10, 10}, "Coin")};
    UiGeometry g = batch.build(items, 0.0f);
    ASSERT_EQ(g.ranges.size(), 3u);
    EXPECT_EQ(g.ranges[0].texture, kBuiltInAtlas);
    EXPECT_EQ(g.ranges[0].quadCount, 6u) << "shape, coin, two glyphs, shape, star";
    EXPECT_EQ(g.ranges[1].texture, kPhoto);
    EXPECT_EQ(g.ranges[1].quadCount, 2u) << "the photo and the shape after it";
    EXPECT_EQ(g.ranges[2].texture, kBuiltInAtlas);
    // Six quads and then two come before it.
    EXPECT_EQ(g.ranges[2].firstQuad, 8u);
    EXPECT_EQ(g.quadCount(), 9u);
}

TEST_F(UiBatchTest, ClippedQuadsKeepTheirUvAndShapeCoordinates) {
    UiItem item = quad({100, 100, 200, 100}, "Star");
    item.clip = UiRect{150, 0, 1000, 120}; // cuts the left quarter and the bottom four fifths
    UiGeometry g = batch.build({item}, 0.0f);
    ASSERT_EQ(g.quadCount(), 1u);
    // The quad spans x 100 to 300 and y 100 to 200. The clip leaves 150 to 300 and 100 to 120.
    expectRect(spanned(g, 0), {150, 100, 150, 20}, "clipped rect");
    const UiVertex& topLeft = g.vertices[0];
    EXPECT_NEAR(topLeft.uv.x, 0.5f + 0.25f * 0.25f, 1e-5f) << "uv follows the cut";
    EXPECT_NEAR(topLeft.uv.y, 0.25f, 1e-5f);
    // A fifth of the height remains, so v ends a fifth of the way from 0.25 to 0.5, at 0.3.
    EXPECT_NEAR(g.vertices[2].uv.y, 0.25f + 0.25f * 0.2f, 1e-5f);
    // The full quad's centre is x 200 and the new left edge 150, hence -50. Measured from the
    // clipped rect instead, the rounded outline would shift with the clip.
    EXPECT_NEAR(topLeft.local.x, -50.0f, 1e-4f) << "shape coordinates from the unclipped centre";
    EXPECT_NEAR(topLeft.halfSize.x, 100.0f, 1e-4f);

    item.clip = UiRect{400, 400, 50, 50};
    EXPECT_EQ(batch.build({item}, 0.0f).quadCount(), 0u) << "wholly outside its clip";
}

TEST_F(UiBatchTest, PressedItemsShrinkAboutTheirCentreAndDarken) {
    UiQuad q = quad({100, 200, 300, 100});
    q.color = {1.0f, 0.5f, 0.0f, 1.0f};
    q.pressed = true;
    UiGeometry g = batch.build({q}, 0.0f);
    ASSERT_EQ(g.quadCount(), 1u);
    const float s = UiBatch::kPressedScale;
    // The centre is (250, 250), and each half extent is scaled about it. Using the constant keeps
    // the test valid when the scale is tuned.
    expectRect(spanned(g, 0), {250 - 150 * s, 250 - 50 * s, 300 * s, 100 * s}, "pressed");
    // Vertex colours are bytes, so a difference of one allows for rounding. Alpha must stay full:
    // pressing darkens but does not fade.
    EXPECT_NEAR(g.vertices[0].color.x, 255 * UiBatch::kPressedShade, 1.0f);
    EXPECT_NEAR(g.vertices[0].color.y, 127.5f * UiBatch::kPressedShade, 1.0f);
    EXPECT_EQ(g.vertices[0].color.w, 255);
}

TEST_F(UiBatchTest, FillsCropTheRightPart) {
    struct Case {
        const char* name;
        UiFill method;
        bool fromEnd;
        UiRect drawn;
    };
    // A quarter of this is 100 wide or 50 high, which gives the rects below.
    const UiRect full{0, 0, 400, 200};
    const Case cases[] = {
        {"horizontal keeps the left", UiFill::Horizontal, false, {0, 0, 100, 200}},
        {"horizontal from the end keeps the right", UiFill::Horizontal, true, {300, 0, 100, 200}},
        {"vertical keeps the bottom", UiFill::Vertical, false, {0, 150, 400, 50}},
        {"vertical from the end keeps the top", UiFill::Vertical, true, {0, 0, 400, 50}},
        {"radial draws the whole quad", UiFill::Radial360, false, full},
    };
    for (const Case& c : cases) {
        // Photo's uv runs from 0 to 1, so the expected uv is simply the cropped edge divided by
        // the full size.
        UiQuad q = quad(full, "Photo");
        q.fillAmount = 0.25f;
        q.fillMethod = c.method;
        q.fillFromEnd = c.fromEnd;
        UiGeometry g = batch.build({q}, 0.0f);
        ASSERT_EQ(g.quadCount(), 1u) << c.name;
        expectRect(spanned(g, 0), c.drawn, c.name);
        bool radial = c.method == UiFill::Radial360;
        // A straight fill is already cut into the geometry, so its vertices carry 1, or it would
        // be applied twice. The radial one keeps the whole quad and passes the amount on.
        EXPECT_FLOAT_EQ(g.vertices[0].fill.x, radial ? 0.25f : 1.0f) << c.name;
        // A cropped image shows the matching part of its picture.
        EXPECT_NEAR(g.vertices[0].uv.x, c.drawn.x / 400.0f, 1e-5f) << c.name;
        EXPECT_NEAR(g.vertices[2].uv.y, (c.drawn.y + c.drawn.height) / 200.0f, 1e-5f) << c.name;
    }
    UiQuad empty = quad(full);
    empty.fillAmount = 0.0f;
    EXPECT_EQ(batch.build({empty}, 0.0f).quadCount(), 0u);
}

TEST_F(UiBatchTest, HiddenFadedAndShadowedItems) {
    // Three separate ways to be invisible: the flag, the item's alpha and the colour's own alpha.
    // None may leave a quad behind.
    UiItem hidden = quad({0, 0, 10, 10});
    hidden.visible = false;
    UiItem gone = quad({0, 0, 10, 10});
    gone.alpha = 0.0f;
    UiQuad clear = quad({0, 0, 10, 10});
    clear.color.w = 0.0f;
    EXPECT_EQ(batch.build({hidden, gone, clear}, 0.0f).quadCount(), 0u);

    UiItem faded = text("A");
    faded.alpha = 0.5f;
    UiGeometry g = batch.build({faded}, 0.0f);
    ASSERT_EQ(g.quadCount(), 1u);
    EXPECT_NEAR(g.vertices[0].color.w, 128, 1);
    // The mode travels as a float, so adding 0.5 rounds it before the cast cuts off the fraction.
    EXPECT_EQ(static_cast<int>(g.vertices[0].params.x + 0.5f), static_cast<int>(UiMode::Text));

    UiQuad shadowed = quad({100, 100, 200, 80});
    shadowed.dropShadow = true;
    g = batch.build({shadowed}, 0.0f);
    // The shadow has to come first to lie beneath. Its quad must reach past 180, the lower edge of
    // the item at 100 + 80, and vertex 4 begins the second quad.
    ASSERT_EQ(g.quadCount(), 2u);
    EXPECT_EQ(static_cast<int>(g.vertices[0].params.x + 0.5f), static_cast<int>(UiMode::Shadow)) << "under the quad";
    EXPECT_GT(spanned(g, 0).y + spanned(g, 0).height, 180.0f) << "and reaching below it";
    EXPECT_EQ(static_cast<int>(g.vertices[4].params.x + 0.5f), static_cast<int>(UiMode::Shape));
}

TEST_F(UiBatchTest, TheCaretBlinks) {
    UiText field = text("abc");
    // Offset 3 is the end of the text, behind the last letter, where the caret still has to
    // appear.
    field.caret = 3;
    EXPECT_EQ(batch.build({field}, 0.2f).quadCount(), 4u) << "three glyphs and the caret";
    EXPECT_EQ(batch.build({field}, 0.8f).quadCount(), 3u) << "off for the rest of each second";
}

} // namespace
} // namespace wr
