#pragma once
// What a frame sent to the rasteriser, pass by pass: for --stats and for finding where a frame's
// time goes. Counted from what the passes hand to OpenGL, not from what the rasteriser did.
namespace wr {

// What one pass sent to the rasteriser in a frame.
struct PassCount {
    int drawCalls = 0;
    int instances = 0; // meshes, glyphs, particles or UI quads drawn
    int triangles = 0;
    int vertices = 0; // run through the vertex shader (indexed meshes: each distinct vertex once a mesh)
};

// The frame last prepared: what the scene held, and what each pass drew of it.
struct RenderStats {
    int meshes = 0;        // in the draw list
    int visibleMeshes = 0; // inside the view and nearer than the far plane
    int particles = 0;
    int sceneRows = 0; // framebuffer rows the scene is drawn in (not hidden by opaque UI bands)
    int skyRows = 0;   // framebuffer rows the sky is drawn in
    int occludedPixels = 0; // of the scene, hidden by opaque UI and not shaded (overlaps counted twice)
    double uiPixelsLeftOut = 0; // of the UI, under later opaque UI shapes and not drawn
    PassCount shadow, opaque, blended, sky, worldText, particlePass, ui;
};

} // namespace wr
