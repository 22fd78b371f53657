// What later opaque UI hides is left out of the UI's geometry, and nothing else: every pixel that
// can still be seen is drawn by the same quads as before, with the same uv and shape coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/render/GlyphAtlas.h"
#include "app/render/Renderer.h"
#include "app/render/UiBatch.h"
#include "app/render/UiCover.h"
#include "app/render/UiOcclusion.h"

namespace wr {
namespace {

constexpr int kWidth = 540, kHeight = 960; // half the reference canvas

UiQuad panel(UiRect rect, float alpha = 1.0f) {
    UiQuad q;
    q.rect = rect;
    q.color = {0.3f, 0.6f, 1.0f, alpha};
    return q;
}

// What a pixel shows of one quad: which quad (its shape's centre and colour tell), and the
// attributes the pixel's shader would get there.
struct Sample {
    glm::vec2 centre;
    glm::u8vec4 color;
    glm::vec2 uv;
    glm::vec2 local;
};

// The quads covering a framebuffer pixel centre, in drawing order, interpolated as the
// rasteriser would (uv and shape coordinates are linear across a quad).
std::vector<Sample> samplesAt(const UiGeometry& g, const UiScaler& scaler, int x, int y) {
    const glm::vec2 p = scaler.toReference({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
    std::vector<Sample> out;
    for (std::size_t q = 0; q < g.quadCount(); ++q) {
        const UiVertex& a = g.vertices[q * 4];
        const UiVertex& c = g.vertices[q * 4 + 2];
        if (p.x < a.position.x || p.x >= c.position.x || p.y < a.position.y || p.y >= c.position.y) continue;
        const glm::vec2 t = (p - a.position) / (c.position - a.position);
        out.push_back({a.position - a.local, a.color, glm::mix(a.uv, c.uv, t), a.local + (p - a.position)});
    }
    return out;
}

bool same(const Sample& a, const Sample& b) {
    return glm::all(glm::lessThan(glm::abs(a.centre - b.centre), glm::vec2(1e-3f))) && a.color == b.color &&
           glm::all(glm::lessThan(glm::abs(a.uv - b.uv), glm::vec2(1e-4f))) &&
           glm::all(glm::lessThan(glm::abs(a.local - b.local), glm::vec2(1e-2f)));
}

class UiOcclusionTest : public ::testing::Test {
protected:
    GlyphAtlas atlas{RendererConfig{}.boldFont, RendererConfig{}.regularFont};
    UiBatch batch{atlas, [](const std::string& name) {
                      if (name == "RoundedRect") return SpriteRef{};
                      return SpriteRef{7, {0.25f, 0.5f, 0.75f, 1.0f}};
                  }};
    UiScaler scaler{kWidth, kHeight};

    struct Culled {
        UiGeometry before, after;
        std::vector<UiCover::Occluder> occluders;
        double leftOut = 0.0;
    };
    Culled cull(const std::vector<UiItem>& items) {
        Culled c;
        c.before = batch.build(items, 0.0f);
        c.after = c.before;
        c.occluders = UiCover::occluders(c.after, scaler, kWidth, kHeight);
        c.leftOut = UiOcclusion::cull(c.after, c.occluders, scaler);
        return c;
    }
};

// A menu under a dimmed backdrop under a rounded ad card with a button: a pixel outside what the
// card certainly hides shows the same quads as before; inside, it may lose only what lay under.
TEST_F(UiOcclusionTest, EveryPixelStillSeenIsDrawnAsBefore) {
    UiText title;
    title.rect = {100, 150, 880, 200};
    title.text = "WORD RUNNER";
    UiQuad photo = panel({300, 400, 480, 600});
    photo.sprite = "Photo";
    UiQuad card = panel({90, 300, 900, 1240});
    card.cornerRadius = 60.0f;
    UiQuad button = panel({340, 1000, 400, 140});
    button.cornerRadius = 30.0f;
    button.bevel = 1.0f;
    const Culled c = cull({panel({0, 0, 1080, 1920}), title, photo, panel({0, 0, 1080, 1920}, 0.6f), card, button});
    ASSERT_FALSE(c.occluders.empty());
    EXPECT_GT(c.leftOut, 200000.0) << "the backdrop, the dim and the photo under the card";

    int checked = 0;
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) {
            const std::vector<Sample> before = samplesAt(c.before, scaler, x, y), after = samplesAt(c.after, scaler, x, y);
            std::size_t hiddenFrom = 0; // quads before the last occluder over this pixel may go
            for (const UiCover::Occluder& o : c.occluders)
                if (x >= o.rect.x0 && x < o.rect.x1 && y >= o.rect.y0 && y < o.rect.y1) {
                    const UiVertex& v = c.before.vertices[o.quad * 4];
                    for (std::size_t i = 0; i < before.size(); ++i)
                        if (same(before[i], {v.position - v.local, v.color, before[i].uv, before[i].local}))
                            hiddenFrom = std::max(hiddenFrom, i);
                }
            // After culling: the quads before hiddenFrom in part, in order, then all from it on.
            std::size_t next = 0;
            for (std::size_t i = 0; i < before.size(); ++i) {
                if (next < after.size() && same(before[i], after[next])) ++next;
                else ASSERT_LT(i, hiddenFrom) << "a quad missing at pixel " << x << ", " << y;
            }
            ASSERT_EQ(next, after.size()) << "a quad drawn that was not there at pixel " << x << ", " << y;
            ++checked;
        }
    EXPECT_GT(checked, 50000);
}

TEST_F(UiOcclusionTest, WhatIsLeftOutAndWhatIsKept) {
    UiQuad sprite = panel({300, 400, 200, 200});
    sprite.sprite = "Photo";
    UiText text;
    text.rect = {300, 500, 400, 100};
    text.text = "HIDDEN";
    const UiQuad card = panel({200, 300, 700, 800});
    const std::size_t kAll = 0; // as many quads as before
    struct Case {
        const char* what;
        std::vector<UiItem> items;
        std::size_t quadsAfter;
    };
    const std::vector<Case> cases = {
        {"a sprite and text under a later card are dropped", {sprite, text, card}, 1},
        {"over the card they stay", {card, sprite, text}, kAll},
        {"a backdrop under a card is cut into the four pieces around it", {panel({0, 0, 1080, 1920}), card}, 5},
        {"a strip under the card's edge loses the part under it", {panel({0, 0, 260, 1920}), card}, 4},
        {"a translucent card hides nothing", {panel({0, 0, 1080, 1920}), panel({200, 300, 700, 800}, 0.9f)}, kAll},
        {"a rounded card hides nothing in its corners", {panel({200, 300, 50, 50}), [&] {
             UiQuad q = card;
             q.cornerRadius = 60.0f;
             return q;
         }()},
         kAll},
        {"an overlap too small to be worth cutting is kept", {panel({170, 270, 40, 40}), card}, kAll},
    };
    for (const Case& c : cases) {
        const Culled culled = cull(c.items);
        EXPECT_EQ(culled.after.quadCount(), c.quadsAfter == kAll ? culled.before.quadCount() : c.quadsAfter) << c.what;
        std::size_t inRanges = 0;
        for (const UiRange& r : culled.after.ranges) {
            EXPECT_EQ(r.firstQuad, inRanges) << c.what;
            inRanges += r.quadCount;
        }
        EXPECT_EQ(inRanges, culled.after.quadCount()) << c.what << ": the ranges hold every quad once";
    }
}

} // namespace
} // namespace wr
