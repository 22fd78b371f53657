#pragma once
// The draw calls of a UiGeometry: its ranges split wherever the UI shader changes. Shapes and drop
// shadows share one program, sprites and text have one each, so a pixel runs only the code of its
// own kind (a software rasteriser runs every branch of a shader for every pixel). Quads keep
// their order, so blending and overlap come out the same as in one draw.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/render/UiBatch.h"

namespace wr {

enum class UiShader : std::uint8_t { Shapes, Sprite, Text };
inline constexpr int kUiShaderCount = 3;

struct UiRun {
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
    unsigned texture = 0; // as in UiRange
    UiShader shader = UiShader::Shapes;
};

class UiRuns {
public:
    static UiShader shaderFor(UiMode mode);
    static std::vector<UiRun> split(const UiGeometry& geometry);
};

} // namespace wr
