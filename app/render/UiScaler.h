#pragma once
// Maps the 1080 x 1920 reference canvas onto a framebuffer: one uniform scale so the whole
// reference area fits, centred. Pointer input goes the other way with toReference.
#include <glm/glm.hpp>

#include "app/render/DrawList.h"

namespace wr {

class UiScaler {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    UiScaler(float framebufferWidth, float framebufferHeight);

    float scale() const { return scale_; } // framebuffer pixels per reference pixel
    glm::vec2 toFramebuffer(glm::vec2 reference) const { return offset_ + reference * scale_; }
    glm::vec2 toReference(glm::vec2 framebuffer) const { return (framebuffer - offset_) / scale_; }

    // The part of the reference plane that the framebuffer shows (wider or taller than 1080 x 1920
    // when the window has another shape), for layouts anchored to the screen edges.
    UiRect visibleCanvas() const;

private:
    glm::vec2 size_;
    float scale_ = 1.0f;
    glm::vec2 offset_{0.0f};
};

} // namespace wr
