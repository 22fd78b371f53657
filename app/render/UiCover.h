#pragma once
// Where a UI hides the framebuffer behind opaque rectangles from edge to edge: all of it (a menu's
// full-screen backdrop, perhaps in bands), so that the 3D scene can be skipped, or bands of rows
// at its top and bottom (a banner), which the scene need not draw; and the rectangles that opaque
// cards hide in between, which the scene need not shade.
// Counts only shapes with full opacity and no radial fill (for the bands, with square corners),
// and a pixel only where its centre lies half a pixel inside one of them, where the shape's edge
// smoothing leaves it fully opaque. Anything else (sprites, text, translucent shapes) is taken as
// not hiding what is behind it.
#include <vector>

#include "app/render/UiBatch.h"
#include "app/render/UiScaler.h"

namespace wr {

class UiCover {
public:
    // Rows counted from the framebuffer's top and from its bottom that are hidden from edge to
    // edge; a fully hidden framebuffer counts all its rows at the top and none at the bottom.
    struct Bands {
        int top = 0;
        int bottom = 0;
    };

    static Bands coveredBands(const UiGeometry& geometry, const UiScaler& scaler, int width, int height);

    // A rectangle of framebuffer pixels from (x0, y0) up to, not including, (x1, y1), rows
    // counted from the top.
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool operator==(const PixelRect&) const = default;
    };
    // A rectangle of pixels that the shape drawn by quad `quad` of the geometry hides.
    struct Occluder {
        std::size_t quad = 0;
        PixelRect rect;
    };
    // Rectangles of pixels that opaque shapes hide, rounded ones included (the two bars of a
    // cross that stay clear of their corners), each at least kMinOccluder pixels on both sides,
    // in the quads' order: the scene need not be shaded there, nor what the UI drew before.
    static constexpr int kMinOccluder = 32;
    static std::vector<Occluder> occluders(const UiGeometry& geometry, const UiScaler& scaler, int width, int height);
};

} // namespace wr
