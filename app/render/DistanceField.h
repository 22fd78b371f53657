#pragma once
// Signed distance fields from anti-aliased coverage bitmaps: two exact Euclidean distance
// transforms (to the outside and to the inside, linear time), seeded below a pixel from the
// coverage of edge pixels. Much faster than measuring against the glyph outlines.
#include <cstdint>
#include <vector>

namespace wr {

class DistanceField {
public:
    // coverage: width * height bytes, 255 = inside. Result: 128 on the edge, larger inside,
    // `valuesPerPixel` per pixel of distance, clamped to 0..255.
    static std::vector<std::uint8_t> fromCoverage(const std::vector<std::uint8_t>& coverage, int width, int height,
                                                  float valuesPerPixel);

private:
    // Squared distance transform of one row or column, in place (Felzenszwalb and Huttenlocher).
    static void transform1d(float* grid, int stride, int length, std::vector<float>& f, std::vector<int>& v,
                            std::vector<float>& z);
    static void transform2d(std::vector<float>& grid, int width, int height);
};

} // namespace wr
