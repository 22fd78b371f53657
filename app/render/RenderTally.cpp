/*
 * Adds up per-frame counts and formats their means as a text table. add() is called with each
 * frame's finished stats, and report() divides the sums by the number of frames counted, without
 * changing them, so it can be called in the middle of a run. Passes are matched to their names by
 * position alone.
 */
#include "app/render/RenderTally.h"

#include <cstdio>

namespace wr {

namespace {
// Same order as the counts array in add(); a pass added or moved must change in both, and in
// kPasses.
const char* const kPassNames[] = {"shadow", "opaque", "blended", "sky", "world text", "particles", "ui"};
}

void RenderTally::add(const RenderStats& frame) {
    // A skipped frame does not raise frames_ either, so it does not pull the means down. Shadow
    // draws count by themselves because a caster out of view can still throw a shadow into it.
    if (frame.visibleMeshes == 0 && frame.shadow.drawCalls == 0) return; // no scene drawn
    ++frames_;
    meshes_ += frame.meshes;
    visibleMeshes_ += frame.visibleMeshes;
    particles_ += frame.particles;
    sceneRows_ += frame.sceneRows;
    skyRows_ += frame.skyRows;
    occludedPixels_ += frame.occludedPixels;
    uiPixelsLeftOut_ += frame.uiPixelsLeftOut;
    const PassCount* counts[kPasses] = {&frame.shadow, &frame.opaque,       &frame.blended, &frame.sky,
                                        &frame.worldText, &frame.particlePass, &frame.ui};
    for (int i = 0; i < kPasses; ++i) {
        PassSum& sum = passes_[static_cast<std::size_t>(i)];
        sum.drawCalls += counts[i]->drawCalls;
        sum.instances += counts[i]->instances;
        sum.triangles += counts[i]->triangles;
        sum.vertices += counts[i]->vertices;
    }
}

std::string RenderTally::report() const {
    // Also keeps the divisions below from dividing by zero.
    if (frames_ == 0) return {};
    const double n = frames_;
    char line[240];
    std::snprintf(line, sizeof line,
                  "per frame of the 3D scene (%d frames): meshes %.1f, in view %.1f, particles %.1f, scene rows %.0f, "
                  "sky rows %.0f, pixels under opaque UI %.0f, UI pixels left out under it %.0f\n",
                  frames_, meshes_ / n, visibleMeshes_ / n, particles_ / n, sceneRows_ / n, skyRows_ / n,
                  occludedPixels_ / n, uiPixelsLeftOut_ / n);
    // Copied out here because append reuses the line buffer.
    std::string text = line;
    PassSum total;
    auto append = [&](const char* name, const PassSum& sum) {
        // Two frames with 3 and 4 draw calls print 3.5.
        std::snprintf(line, sizeof line,
                      "  %-10s  draw calls %5.1f  instances %6.1f  triangles %7.0f  vertices %7.0f\n", name,
                      sum.drawCalls / n, sum.instances / n, sum.triangles / n, sum.vertices / n);
        text += line;
    };
    for (int i = 0; i < kPasses; ++i) {
        const PassSum& sum = passes_[static_cast<std::size_t>(i)];
        append(kPassNames[i], sum);
        total.drawCalls += sum.drawCalls;
        total.instances += sum.instances;
        total.triangles += sum.triangles;
        total.vertices += sum.vertices;
    }
    append("all", total);
    return text;
}

} // namespace wr
