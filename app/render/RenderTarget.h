#pragma once
// The offscreen colour and depth buffers a frame is drawn into, resized with the window. Keeping
// the finished frame here lets a screenshot read it at any time after draw(), also after the swap.
#include <epoxy/gl.h>

namespace wr {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Returns false when the framebuffer could not be completed at this size.
    bool resize(int width, int height);
    void bind() const;
    void blitToWindow() const;
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return framebuffer_; }

private:
    void release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace wr
