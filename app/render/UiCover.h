#pragma once
// Whether a UI hides the whole framebuffer behind opaque rectangles (a menu's full-screen backdrop,
// perhaps in bands), so that nothing drawn under it can show and the 3D scene can be skipped.
// Counts only shapes with square corners, full opacity and no radial fill, and a pixel only where
// its centre lies half a pixel inside one of them, where the shape's edge smoothing leaves it
// fully opaque. Anything else (sprites, text, rounded or translucent shapes) is taken as not
// hiding what is behind it.
#include "app/render/UiBatch.h"
#include "app/render/UiScaler.h"

namespace wr {

class UiCover {
public:
    static bool coversFramebuffer(const UiGeometry& geometry, const UiScaler& scaler, int width, int height);
};

} // namespace wr
