#pragma once
// Draws a DrawList with OpenGL 3.3 core (through libepoxy) into the current context's window.
//
// Does: lit and shadowed primitives (box, sphere, cylinder, capsule, plane; 1024-texel shadow map
// with filtered lookups), blended meshes sorted far to near, a sky gradient with a sun glow and
// tint, fog toward the horizon, distance-field text in the world and on the UI (DejaVu faces, with
// outlines), particles, and the UI canvas: rounded rectangles with bevel and drop shadow, built-in
// and PNG sprites with horizontal, vertical and radial fills, pressed feedback, clipping, caret.
// Screenshots of the last frame as PNG.
// Does not: textured or skinned meshes, more than one light or camera per frame, point lights,
// anti-aliasing of mesh edges, right-to-left or shaped scripts, 9-sliced sprites.
//
// Needs a current OpenGL 3.3 core context when constructed, drawing and destroyed.
#include <array>
#include <memory>
#include <string>

#include "app/render/DrawList.h"
#include "app/render/RenderErrorSink.h"
#include "app/render/RenderStats.h"

namespace wr {

class GlyphAtlas;
class GlyphTexture;
class MeshPass;
class ParticlePass;
class ShadowMap;
class SkyPass;
class SpriteLibrary;
class UiPass;
class WorldTextPass;

struct RendererConfig {
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string spriteFolder = "Assets/Sprites";
    RenderErrorSink errors; // empty: lines go to stderr
};

class Renderer {
public:
    explicit Renderer(RendererConfig config = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False once a shader has failed to build (already reported); drawing then skips that part.
    // Shaders are built when a frame first needs them, so the first frame waits only for its own.
    bool ok() const { return ok_; }

    // Draws the frame at this framebuffer size (the window's drawable size) into the window's back
    // buffer, ready to be swapped; the window needs a depth buffer. In two steps, so that the
    // caller can work while the frame is rasterised: prepare() sorts the frame, draws its shadow
    // map and sends that off; draw() draws the frame and sends it off. The list must stay as it is
    // from prepare() to draw(). Swapping the previous frame in between is fine.
    void prepare(const DrawList& list, int width, int height);
    void draw();
    // Writes the frame last drawn as an RGB PNG, read from the back buffer: call it after draw()
    // and before the window's swap (after the swap the back buffer's content is not defined).
    // False, with an error line, when the file cannot be written.
    bool screenshot(const std::string& path);
    const RenderStats& stats() const { return stats_; }

private:
    void report(const std::string& line) const;
    void reportShaderErrors();
    struct Frame;
    void clear(const DrawList& list);
    void collectOccluders(Frame& frame);
    void fillOccluders(const Frame& frame) const;
    void prepareScene(Frame& frame);
    void drawScene(const Frame& frame);
    void drawSkyAroundGround(const Frame& frame);
    void scissorRows(int first, int end) const;

    RendererConfig config_;
    bool ok_ = true;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<GlyphTexture> glyphTexture_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<MeshPass> meshPass_;
    std::unique_ptr<SkyPass> skyPass_;
    std::unique_ptr<WorldTextPass> worldTextPass_;
    std::unique_ptr<ParticlePass> particlePass_;
    std::unique_ptr<UiPass> uiPass_;
    std::unique_ptr<Frame> frame_; // the one prepared
    std::array<bool, 5> shaderErrorsReported_{}; // mesh, sky, world text, particle, UI pass
    RenderStats stats_;
    int width_ = 0; // of the last frame drawn
    int height_ = 0;
};

} // namespace wr
