#pragma once
// Draws a UiGeometry over the frame: reference pixels scaled by UiScaler, premultiplied blending,
// rounded rectangles, soft shadows and radial fills computed per pixel, text from the glyph atlas.
// One program per UiShader (see UiRuns), each built when a frame first needs it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/render/GlProgram.h"
#include "app/render/UiBatch.h"
#include "app/render/UiRuns.h"
#include "app/render/UiScaler.h"

namespace wr {

class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    std::string error() const;
    void draw(const UiGeometry& geometry, const UiScaler& scaler, glm::vec2 viewport, GLuint glyphTexture,
              GLuint fallbackSprite);

private:
    void ensureIndices(std::size_t quads);
    bool useProgram(UiShader shader, const UiScaler& scaler, glm::vec2 viewport, std::uint32_t frame);

    std::array<std::unique_ptr<GlProgram>, kUiShaderCount> programs_;
    std::array<std::uint32_t, kUiShaderCount> uniformsFrame_{}; // the frame whose uniforms each holds
    std::uint32_t frame_ = 0;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t indexQuads_ = 0;
};

} // namespace wr
