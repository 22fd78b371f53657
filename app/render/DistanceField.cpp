/*
 * Measures how far each pixel lies from the shape's edge and packs the signed result into a byte.
 * fromCoverage() seeds two grids of squared distances, transform2d() spreads each along columns
 * and then rows through transform1d(), and the roots are subtracted at the end. The buffers f, v
 * and z are scratch space, sized once for the longer side and overwritten by each transform1d()
 * call.
 */
#include "app/render/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace wr {

namespace {
// Marks a cell with no seed. It is finite because the difference of two infinities would be NaN.
constexpr float kFar = 1e20f;
}

// Each cell is a parabola raised by its value, and the result is their lower envelope. v holds the
// cells whose parabolas form it, and z the positions where one takes over from the next. The
// length must be at least 1.
void DistanceField::transform1d(float* grid, int stride, int length, std::vector<float>& f, std::vector<int>& v,
                                std::vector<float>& z) {
    auto at = [grid, stride](int i) -> float& { return grid[static_cast<std::ptrdiff_t>(i) * stride]; };
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    f[0] = at(0);
    for (int q = 1, k = 0; q < length; ++q) {
        // Copied because the second loop overwrites the grid while still needing the old values.
        f[static_cast<std::size_t>(q)] = at(q);
        float s = 0.0f;
        do {
            int r = v[static_cast<std::size_t>(k)];
            // Where parabolas q and r cross: zeros at cells 0 and 3 give 9 / 6 = 1.5, so cell 1
            // belongs to 0 and cell 2 to 3. A crossing at or before z[k] means parabola k is
            // hidden, and it is dropped.
            s = (f[static_cast<std::size_t>(q)] - f[static_cast<std::size_t>(r)] + static_cast<float>(q * q - r * r)) /
                static_cast<float>(2 * (q - r));
        } while (s <= z[static_cast<std::size_t>(k)] && --k > -1);
        ++k;
        v[static_cast<std::size_t>(k)] = q;
        z[static_cast<std::size_t>(k)] = s;
        z[static_cast<std::size_t>(k) + 1] = kFar;
    }
    for (int q = 0, k = 0; q < length; ++q) {
        while (z[static_cast<std::size_t>(k) + 1] < static_cast<float>(q)) ++k;
        int r = v[static_cast<std::size_t>(k)];
        at(q) = f[static_cast<std::size_t>(r)] + static_cast<float>((q - r) * (q - r));
    }
}

void DistanceField::transform2d(std::vector<float>& grid, int width, int height) {
    auto longest = static_cast<std::size_t>(std::max(width, height));
    std::vector<float> f(longest), z(longest + 1);
    std::vector<int> v(longest);
    // Columns leave the squared vertical distance, to which rows add the horizontal part: 4 down
    // and 3 across gives 16 + 9 = 25.
    for (int x = 0; x < width; ++x) transform1d(&grid[static_cast<std::size_t>(x)], width, height, f, v, z);
    for (int y = 0; y < height; ++y)
        transform1d(&grid[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)], 1, width, f, v, z);
}

std::vector<std::uint8_t> DistanceField::fromCoverage(const std::vector<std::uint8_t>& coverage, int width, int height,
                                                      float valuesPerPixel) {
    std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // These defaults already describe an empty pixel, so zero coverage is skipped below.
    std::vector<float> outside(count, kFar), inside(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float a = static_cast<float>(coverage[i]) / 255.0f;
        if (a <= 0.0f) continue;
        if (a >= 1.0f) {
            outside[i] = 0.0f;
            inside[i] = kFar;
        } else {
            // An edge pixel: its coverage says how far the edge sits from its centre.
            float d = 0.5f - a;
            // With a = 0.75, d is -0.25: outside gets 0 and inside 0.0625, which later gives a
            // distance of -0.25.
            outside[i] = d > 0.0f ? d * d : 0.0f;
            inside[i] = d < 0.0f ? d * d : 0.0f;
        }
    }
    transform2d(outside, width, height);
    transform2d(inside, width, height);
    std::vector<std::uint8_t> field(count);
    for (std::size_t i = 0; i < count; ++i) {
        float distance = std::sqrt(outside[i]) - std::sqrt(inside[i]); // > 0 outside the shape
        // At 16 values per pixel, two pixels outside gives 128 - 32 = 96. A bitmap with no
        // coverage clamps to 0 everywhere.
        field[i] = static_cast<std::uint8_t>(std::clamp(128.0f - distance * valuesPerPixel, 0.0f, 255.0f));
    }
    return field;
}

} // namespace wr
