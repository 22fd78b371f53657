#pragma once
// Draws a UiGeometry over the frame: reference pixels scaled by UiScaler, premultiplied blending,
// rounded rectangles, soft shadows and radial fills computed per pixel, text from the glyph atlas.
// One program per UiShader (see UiRuns); the first frames draw with the one for every kind
// (Radial) while the others are built and compiled, one a frame.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/render/GlProgram.h"
#include "app/render/RenderStats.h"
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
    const PassCount& count() const { return count_; } // what the last draw sent

private:
    void ensureIndices(std::size_t quads);
    void upload(const UiGeometry& geometry, bool warming);
    void uploadOrder(const UiDrawOrder& order);
    bool useProgram(std::size_t index, const UiScaler& scaler, glm::vec2 viewport);
    void drawQuads(std::size_t firstQuad, std::size_t quadCount);
    void drawWithOneProgram(const UiGeometry& geometry, const UiScaler& scaler, glm::vec2 viewport,
                            GLuint fallbackSprite);
    void warmUpNext(std::size_t degenerateQuad, const UiScaler& scaler, glm::vec2 viewport, GLuint fallbackSprite);

    std::array<std::unique_ptr<GlProgram>, kUiShaderCount> programs_; // one per UiShader
    std::array<std::uint32_t, kUiShaderCount> uniformsFrame_{};        // the frame whose uniforms each holds
    std::uint32_t frame_ = 0;
    std::size_t warmed_ = 0; // per-kind programs drawn with once
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t indexQuads_ = 0;
    GLuint orderedIndexBuffer_ = 0; // this frame's quads in drawing order (UiRuns)
    std::vector<std::uint32_t> orderedIndices_;
    PassCount count_;
};

} // namespace wr
