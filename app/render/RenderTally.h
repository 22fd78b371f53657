#pragma once
// Sums RenderStats over the frames of a run and reports the mean per frame, pass by pass, counting
// only frames that drew the 3D scene (menus behind an opaque UI draw none).
#include <array>
#include <string>

#include "app/render/RenderStats.h"

namespace wr {

class RenderTally {
public:
    void add(const RenderStats& frame);
    int sceneFrames() const { return frames_; }
    // A line with the scene's mesh counts, then one line a pass ("opaque  draw calls 21.0  instances
    // 120.3  triangles 9000  vertices 7000") and their total; empty when no frame drew the scene.
    std::string report() const;

private:
    struct PassSum {
        double drawCalls = 0, instances = 0, triangles = 0, vertices = 0;
    };
    static constexpr int kPasses = 7; // shadow, opaque, blended, sky, world text, particles, UI

    int frames_ = 0;
    double meshes_ = 0, visibleMeshes_ = 0, particles_ = 0, sceneRows_ = 0, skyRows_ = 0, occludedPixels_ = 0, uiPixelsLeftOut_ = 0;
    std::array<PassSum, kPasses> passes_{};
};

} // namespace wr
