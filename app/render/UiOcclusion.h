#pragma once
// Leaves out of a UiGeometry what later opaque shapes hide, so that a dimmed backdrop and the
// menu under a card (an ad, a dialog) are not blended pixel by pixel only to be painted over. A
// quad that lies inside the occluder of a later quad is dropped; a quad that one covers in part,
// by enough pixels to be worth the vertices, is cut into the pieces around it. uv and shape
// coordinates follow the position linearly (as in UiBatch's clipping), so every pixel still drawn
// comes out as before.
#include <cstddef>
#include <vector>

#include "app/render/UiBatch.h"
#include "app/render/UiCover.h"
#include "app/render/UiScaler.h"

namespace wr {

class UiOcclusion {
public:
    // Pieces a quad may be cut into; past that it keeps the pieces it has.
    static constexpr std::size_t kMaxPieces = 8;

    // Returns the framebuffer pixels left out.
    static double cull(UiGeometry& geometry, const std::vector<UiCover::Occluder>& occluders, const UiScaler& scaler);
};

} // namespace wr
