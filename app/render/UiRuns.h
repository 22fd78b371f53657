#pragma once
// The draw calls of a UiGeometry, one program each. Bevelled shapes (a glossy face), flat shapes
// (a panel, a dimmed backdrop), drop shadows, sprites and text have one each, and quads with a
// radial fill (a clock's sweep, rare) the program with every kind, so a pixel runs only the code
// of its own kind (a software rasteriser runs every branch of a shader for every pixel: a flat
// panel's pixel would pay for the bevel's shading, a shadow's falloff and a fill's arc tangent). Fewer calls cost less on the game's
// thread, so a quad joins an earlier call of its kind when no quad drawn in between overlaps it:
// wherever quads overlap they keep their order, so blending comes out as in one draw in order.
// Calls never cross a UiRange (its texture).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/render/UiBatch.h"

namespace wr {

// Radial has every kind's code: the radial fills, and the first frames while the others compile.
enum class UiShader : std::uint8_t { Shapes, FlatShapes, Shadows, Sprite, Text, Radial };
inline constexpr int kUiShaderCount = 6;

struct UiRun {
    std::size_t first = 0; // into UiDrawOrder::quads
    std::size_t count = 0;
    unsigned texture = 0;  // as in UiRange
    UiShader shader = UiShader::Shapes;
};

struct UiDrawOrder {
    std::vector<std::uint32_t> quads; // quad indices of the geometry in drawing order
    std::vector<UiRun> runs;
};

class UiRuns {
public:
    static UiShader shaderFor(UiMode mode, bool radialFill, bool bevelled);
    static UiDrawOrder order(const UiGeometry& geometry);
};

} // namespace wr
