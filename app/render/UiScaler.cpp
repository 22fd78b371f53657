/*
 * Works out one scale and one centring offset at construction; both conversions rest on them.
 */
#include "app/render/UiScaler.h"

#include <algorithm>

namespace wr {

// At least one pixel a side keeps the scale above zero, since toReference divides by it.
UiScaler::UiScaler(float framebufferWidth, float framebufferHeight)
    : size_(std::max(framebufferWidth, 1.0f), std::max(framebufferHeight, 1.0f)) {
    scale_ = std::min(size_.x / kReferenceWidth, size_.y / kReferenceHeight);
    // A 1920 x 1920 framebuffer gives scale 1 and offset (420, 0).
    offset_ = (size_ - glm::vec2(kReferenceWidth, kReferenceHeight) * scale_) * 0.5f;
}

UiRect UiScaler::visibleCanvas() const {
    glm::vec2 topLeft = toReference({0.0f, 0.0f});
    glm::vec2 bottomRight = toReference(size_);
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

} // namespace wr
