// The per-frame means printed with --stats: only frames that drew the 3D scene count, every pass
// is averaged on its own, and the total adds the passes up.
#include <gtest/gtest.h>

#include <string>

#include "app/render/RenderTally.h"

namespace wr {
namespace {

TEST(RenderTally, AveragesEachPassOverTheFramesThatDrewTheScene) {
    RenderTally tally;
    EXPECT_EQ(tally.report(), "") << "nothing drawn yet";
    RenderStats menu; // behind an opaque menu: UI only
    menu.ui = {3, 40, 80, 160};
    tally.add(menu);
    EXPECT_EQ(tally.sceneFrames(), 0);

    RenderStats a, b;
    a.meshes = 10;
    a.visibleMeshes = 6;
    a.opaque = {1, 6, 100, 120};
    a.shadow = {1, 4, 50, 60};
    a.ui = {2, 10, 20, 40};
    b = a;
    b.visibleMeshes = 8;
    b.opaque = {1, 8, 300, 320};
    tally.add(a);
    tally.add(b);
    EXPECT_EQ(tally.sceneFrames(), 2);
    const std::string report = tally.report();
    EXPECT_NE(report.find("(2 frames): meshes 10.0, in view 7.0"), std::string::npos) << report;
    EXPECT_NE(report.find("opaque      draw calls   1.0  instances    7.0  triangles     200  vertices     220"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("ui          draw calls   2.0  instances   10.0  triangles      20"), std::string::npos)
        << report << "\nthe menu frame's UI is not counted";
    EXPECT_NE(report.find("all         draw calls   4.0  instances   21.0  triangles     270  vertices     320"),
              std::string::npos)
        << report;
}

} // namespace
} // namespace wr
