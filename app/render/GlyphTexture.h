#pragma once
// The GPU copy of a GlyphAtlas: a single-channel texture kept in step by uploading only the rows
// that changed since the last frame.
#include "app/render/GlApi.h"

#include "app/render/GlyphAtlas.h"

namespace wr {

class GlyphTexture {
public:
    GlyphTexture();
    ~GlyphTexture();
    GlyphTexture(const GlyphTexture&) = delete;
    GlyphTexture& operator=(const GlyphTexture&) = delete;

    void sync(GlyphAtlas& atlas);
    GLuint id() const { return texture_; }

private:
    GLuint texture_ = 0;
    int height_ = 0;
};

} // namespace wr
