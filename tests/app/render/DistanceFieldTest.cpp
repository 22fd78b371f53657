// Signed distance fields from coverage: 128 on the outline, the distance in pixels times the
// scale inside (above 128) and outside (below), whatever the shape's edge pixels say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/render/DistanceField.h"

namespace wr {
namespace {

constexpr int kSize = 48;
constexpr float kScale = 10.0f; // values per pixel

// A disc of radius r at the grid centre, each pixel covered by the part of it inside (4 x 4 samples).
std::vector<std::uint8_t> disc(float r) {
    std::vector<std::uint8_t> coverage(kSize * kSize);
    const float c = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f - c;
                    float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f - c;
                    inside += px * px + py * py <= r * r ? 1 : 0;
                }
            coverage[static_cast<std::size_t>(y * kSize + x)] = static_cast<std::uint8_t>(inside * 255 / 16);
        }
    return coverage;
}

// The field value a pixel centre should get before clamping: 128 + (r - distance to the centre) * scale.
float expected(int x, int y, float r) {
    float dx = static_cast<float>(x) + 0.5f - kSize / 2.0f, dy = static_cast<float>(y) + 0.5f - kSize / 2.0f;
    return 128.0f + (r - std::sqrt(dx * dx + dy * dy)) * kScale;
}

TEST(DistanceField, FollowsTheDistanceToTheOutline) {
    for (float r : {6.0f, 10.5f, 15.25f}) {
        std::vector<std::uint8_t> field = DistanceField::fromCoverage(disc(r), kSize, kSize, kScale);
        ASSERT_EQ(field.size(), static_cast<std::size_t>(kSize * kSize));
        float worst = 0.0f;
        int clampedWrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float want = expected(x, y, r);
                float got = field[static_cast<std::size_t>(y * kSize + x)];
                if (want >= 255.0f + kScale) clampedWrong += got != 255.0f;
                else if (want <= -kScale) clampedWrong += got != 0.0f;
                else if (want > 0.0f && want < 255.0f) worst = std::max(worst, std::abs(got - want));
            }
        // Within a fraction of a pixel everywhere, though the edge is seeded from coverage only.
        EXPECT_LT(worst, 0.75f * kScale) << "radius " << r;
        EXPECT_EQ(clampedWrong, 0) << "radius " << r;
    }
}

TEST(DistanceField, EmptyAndFullBitmapsAreAllOutsideOrAllInside) {
    std::vector<std::uint8_t> empty(16 * 8, 0), full(16 * 8, 255);
    for (std::uint8_t v : DistanceField::fromCoverage(empty, 16, 8, kScale)) EXPECT_EQ(v, 0);
    for (std::uint8_t v : DistanceField::fromCoverage(full, 16, 8, kScale)) EXPECT_EQ(v, 255);
}

// A straight edge through pixel centres: the half-covered column is the outline itself.
TEST(DistanceField, AHalfCoveredColumnIsTheOutline) {
    const int w = 20, h = 6;
    std::vector<std::uint8_t> coverage(w * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) coverage[static_cast<std::size_t>(y * w + x)] = x < 10 ? 255 : x == 10 ? 128 : 0;
    std::vector<std::uint8_t> field = DistanceField::fromCoverage(coverage, w, h, kScale);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = &field[static_cast<std::size_t>(y * w)];
        EXPECT_NEAR(row[10], 128, 1);
        for (int d = 1; d <= 5; ++d) {
            EXPECT_NEAR(row[10 - d], 128 + d * kScale, 2) << "inside, " << d << " px";
            EXPECT_NEAR(row[10 + d], 128 - d * kScale, 2) << "outside, " << d << " px";
        }
    }
}

} // namespace
} // namespace wr
