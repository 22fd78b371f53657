#pragma once
// Draws a UiGeometry over the frame: reference pixels scaled by UiScaler, premultiplied blending,
// rounded rectangles, soft shadows and radial fills computed per pixel, text from the glyph atlas.
#include <cstdint>
#include <vector>

#include "app/render/GlProgram.h"
#include "app/render/UiBatch.h"
#include "app/render/UiScaler.h"

namespace wr {

class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    const std::string& error() const { return program_.error(); }
    void draw(const UiGeometry& geometry, const UiScaler& scaler, glm::vec2 viewport, GLuint glyphTexture,
              GLuint fallbackSprite);

private:
    void ensureIndices(std::size_t quads);

    GlProgram program_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t indexQuads_ = 0;
};

} // namespace wr
