#pragma once
// The draw calls of a UiGeometry, one program each. Shapes and drop shadows share one program,
// sprites and text have one each, so a pixel runs only the code of its own kind (a software
// rasteriser runs every branch of a shader for every pixel). Fewer calls cost less on the game's
// thread, so a quad joins an earlier call of its kind when no quad drawn in between overlaps it:
// wherever quads overlap they keep their order, so blending comes out as in one draw in order.
// Calls never cross a UiRange (its texture).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/render/UiBatch.h"

namespace wr {

enum class UiShader : std::uint8_t { Shapes, Sprite, Text };
inline constexpr int kUiShaderCount = 3;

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
    static UiShader shaderFor(UiMode mode);
    static UiDrawOrder order(const UiGeometry& geometry);
};

} // namespace wr
