#pragma once
// Where a UI hides the framebuffer behind opaque rectangles from edge to edge: all of it (a menu's
// full-screen backdrop, perhaps in bands), so that the 3D scene can be skipped, or bands of rows
// at its top and bottom (a banner), which the scene need not draw.
// Counts only shapes with square corners, full opacity and no radial fill, and a pixel only where
// its centre lies half a pixel inside one of them, where the shape's edge smoothing leaves it
// fully opaque. Anything else (sprites, text, rounded or translucent shapes) is taken as not
// hiding what is behind it.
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
};

} // namespace wr
