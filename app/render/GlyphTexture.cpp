/*
 * Mirrors the atlas pixels into a GL texture. The constructor sets sampling state but allocates no
 * storage; the first sync() does, because height_ starts at 0.
 */
#include "app/render/GlyphTexture.h"

namespace wr {

GlyphTexture::GlyphTexture() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphTexture::~GlyphTexture() { glDeleteTextures(1, &texture_); }

// takeChange() clears the atlas's record, so a second texture synced from the same atlas would
// miss these rows.
void GlyphTexture::sync(GlyphAtlas& atlas) {
    AtlasChange change = atlas.takeChange();
    if (change.empty() && height_ == atlas.height()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // glTexSubImage2D cannot resize a texture, so a new height needs a full glTexImage2D.
    if (change.whole || height_ != atlas.height()) {
        height_ = atlas.height();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), height_, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels().data());
    } else {
        const std::uint8_t* rows =
            atlas.pixels().data() + static_cast<std::size_t>(change.firstRow) * static_cast<std::size_t>(atlas.width());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, change.firstRow, atlas.width(), change.endRow - change.firstRow, GL_RED,
                        GL_UNSIGNED_BYTE, rows);
    }
    // Back to GL's default, which other uploads may count on.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

} // namespace wr
