#include "app/render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/render/GlApi.h"
#include <stb_image_write.h>

#include "app/render/CameraMatrices.h"
#include "app/render/GlyphAtlas.h"
#include "app/render/GlyphTexture.h"
#include "app/render/MeshPass.h"
#include "app/render/ParticlePass.h"
#include "app/render/SceneFrame.h"
#include "app/render/ShadowMap.h"
#include "app/render/SkyPass.h"
#include "app/render/SkyRows.h"
#include "app/render/SpriteLibrary.h"
#include "app/render/UiBatch.h"
#include "app/render/UiCover.h"
#include "app/render/UiOcclusion.h"
#include "app/render/UiPass.h"
#include "app/render/UiScaler.h"
#include "app/render/WorldTextPass.h"

namespace wr {

namespace {
// The depth given to pixels under opaque UI: just past the near plane, in front of any mesh.
constexpr float kOccluderDepth = 0.0005f;
} // namespace

Renderer::Renderer(RendererConfig config) : config_(std::move(config)) {
    glyphs_ = std::make_unique<GlyphAtlas>(config_.boldFont, config_.regularFont);
    for (const std::string& line : glyphs_->errors()) report(line);
    glyphTexture_ = std::make_unique<GlyphTexture>();
    sprites_ = std::make_unique<SpriteLibrary>(config_.spriteFolder, [this](const std::string& line) { report(line); });
    shadowMap_ = std::make_unique<ShadowMap>();
    meshPass_ = std::make_unique<MeshPass>();
    skyPass_ = std::make_unique<SkyPass>();
    worldTextPass_ = std::make_unique<WorldTextPass>();
    particlePass_ = std::make_unique<ParticlePass>();
    uiPass_ = std::make_unique<UiPass>();
    frame_ = std::make_unique<Frame>();
}

// Programs are built when first drawn with, so their errors turn up then: each is reported once.
void Renderer::reportShaderErrors() {
    const std::string errors[] = {meshPass_->error(), skyPass_->error(), worldTextPass_->error(),
                                  particlePass_->error(), uiPass_->error()};
    for (std::size_t i = 0; i < shaderErrorsReported_.size(); ++i) {
        if (errors[i].empty() || shaderErrorsReported_[i]) continue;
        shaderErrorsReported_[i] = true;
        report(errors[i]);
        ok_ = false;
    }
}

Renderer::~Renderer() = default;

void Renderer::report(const std::string& line) const {
    if (config_.errors) config_.errors(line);
    else std::fprintf(stderr, "error: %s\n", line.c_str());
}

struct Renderer::Frame {
    const DrawList* list = nullptr;
    glm::vec2 viewport{1.0f};
    SceneFrame scene;
    UiGeometry ui;
    // The rows (from the top) that opaque UI does not hide from edge to edge, where the scene is
    // drawn: none behind a full-screen backdrop, all but a banner's beside one.
    SkyRows::Range sceneRows;
    bool sceneHidden() const { return sceneRows.empty(); }
    // What opaque UI shapes hide (framebuffer pixels), and the same within the scene's rows.
    std::vector<UiCover::Occluder> uiOccluders;
    std::vector<UiCover::PixelRect> occluders;
};

void Renderer::prepare(const DrawList& list, int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    stats_ = RenderStats{};
    Frame& frame = *frame_;
    frame.list = &list;
    frame.viewport = glm::vec2(static_cast<float>(width_), static_cast<float>(height_));

    UiBatch batch(*glyphs_, [this](const std::string& name) { return sprites_->find(name); });
    frame.ui = batch.build(list.ui, list.time);
    // Behind a UI that hides every pixel (a menu's backdrop) the scene is neither drawn nor prepared;
    // under a banner across the screen it is not drawn.
    const UiScaler scaler(frame.viewport.x, frame.viewport.y);
    const UiCover::Bands hidden = UiCover::coveredBands(frame.ui, scaler, width_, height_);
    frame.sceneRows = {hidden.top, height_ - hidden.bottom};
    frame.uiOccluders = UiCover::occluders(frame.ui, scaler, width_, height_);
    stats_.uiPixelsLeftOut = UiOcclusion::cull(frame.ui, frame.uiOccluders, scaler);
    frame.occluders.clear();
    if (!frame.sceneHidden()) {
        if (list.camera) collectOccluders(frame);
        prepareScene(frame);
        if (list.camera) stats_.sceneRows = frame.sceneRows.end - frame.sceneRows.first;
    }
    glFlush(); // the rasteriser starts on the shadow map
    reportShaderErrors();
}

// The rectangles that opaque UI hides within the scene's rows, for the opaque pass to fill in
// depth first.
void Renderer::collectOccluders(Frame& frame) {
    for (const UiCover::Occluder& o : frame.uiOccluders) {
        UiCover::PixelRect r = o.rect;
        r.y0 = std::max(r.y0, frame.sceneRows.first);
        r.y1 = std::min(r.y1, frame.sceneRows.end);
        if (r.y0 >= r.y1) continue;
        frame.occluders.push_back(r);
        stats_.occludedPixels += (r.x1 - r.x0) * (r.y1 - r.y0);
    }
}

// The pixels under opaque UI get the depth of the near plane, so that the scene behind them fails
// the depth test before it is shaded. A depth clear under a scissor costs a pixel little more than
// its depth write, and, unlike a draw with a program of its own, leaves the lit program's shadow
// map bound (see MeshPass::bindLit).
void Renderer::fillOccluders(const Frame& frame) const {
    if (frame.occluders.empty()) return;
    clearDepth(kOccluderDepth);
    for (const UiCover::PixelRect& r : frame.occluders) {
        glScissor(r.x0, height_ - r.y1, r.x1 - r.x0, r.y1 - r.y0);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    clearDepth(1.0f);
    scissorRows(frame.sceneRows.first, frame.sceneRows.end);
}

void Renderer::draw() {
    const Frame& frame = *frame_;
    const DrawList& list = *frame.list;
    glyphTexture_->sync(*glyphs_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    if (!frame.sceneHidden()) {
        if (list.camera) meshPass_->bindLit(frame.scene);
        clear(list); // the whole buffer: a clear under a scissor would be drawn as a rectangle
        scissorRows(frame.sceneRows.first, frame.sceneRows.end);
        drawScene(frame);
        glDisable(GL_SCISSOR_TEST);
    }
    uiPass_->draw(frame.ui, UiScaler(frame.viewport.x, frame.viewport.y), frame.viewport, glyphTexture_->id(),
                  sprites_->atlasTexture());
    stats_.ui = uiPass_->count();
    glFlush(); // the rasteriser starts on the frame
    reportShaderErrors();
}

void Renderer::clear(const DrawList& list) {
    if (list.camera && list.background == Background::Sky && skyPass_->ok()) {
        glClear(GL_DEPTH_BUFFER_BIT); // the sky covers every pixel no mesh does
        return;
    }
    glm::vec3 color = list.background == Background::SolidColor ? list.clearColor : list.sky.horizon * list.sky.tint;
    glClearColor(color.x, color.y, color.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::prepareScene(Frame& frame) {
    const DrawList& list = *frame.list;
    SceneFrame& scene = frame.scene;
    scene = SceneFrame{};
    scene.camera = CameraMatrices::build(list.camera.value_or(RenderCamera{}), frame.viewport.x / frame.viewport.y);
    scene.light = list.light;
    scene.fog = list.fog;
    scene.fogColor = list.sky.horizon * list.sky.tint;
    if (!list.camera) return;

    stats_.meshes = static_cast<int>(list.meshes.size());
    stats_.particles = static_cast<int>(list.particles.size());
    scene.lightViewProjection = ShadowMap::lightViewProjection(list.light, scene.camera);
    meshPass_->prepare(list.meshes, scene.camera, scene.lightViewProjection, list.light.direction, frame.viewport.y);
    stats_.visibleMeshes = meshPass_->visibleCount();
    stats_.opaque = meshPass_->opaqueCount();
    stats_.blended = meshPass_->blendedCount();
    worldTextPass_->prepare(list.texts, scene.camera, *glyphs_);

    scene.shadows = meshPass_->hasShadowCasters() && list.light.shadowStrength > 0.0f;
    scene.shadowTexture = shadowMap_->texture();
    if (!scene.shadows) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    shadowMap_->begin();
    meshPass_->drawShadowCasters(scene.lightViewProjection);
    stats_.shadow = meshPass_->shadowCount();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void Renderer::drawScene(const Frame& frame) {
    const DrawList& list = *frame.list;
    const SceneFrame& scene = frame.scene;
    if (!list.camera) {
        if (list.background == Background::Sky) {
            skyPass_->draw(scene, list.sky);
            stats_.sky = {1, 1, 1, 3};
            stats_.skyRows = height_;
        }
        return;
    }
    fillOccluders(frame);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    meshPass_->drawOpaque(scene);
    if (list.background == Background::Sky) drawSkyAroundGround(frame);
    meshPass_->drawBlended(scene);
    worldTextPass_->draw(scene, glyphTexture_->id());
    stats_.worldText = worldTextPass_->count();
    particlePass_->draw(scene, list.particles);
    stats_.particlePass = particlePass_->count();
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// The sky only in the rows the ground does not cover from edge to edge.
void Renderer::drawSkyAroundGround(const Frame& frame) {
    const RenderCamera& camera = *frame.list->camera;
    const float n = std::max(camera.nearClip, 1e-4f), f = std::max(camera.farClip, n * 2.0f);
    // The sky sits at depth 0.999999 in normalised device coordinates, so a face hides it only
    // nearer than where the projection reaches that depth; a margin keeps clear of both planes.
    const float skyDistance = 2.0f * f * n / ((f + n) - 0.999999f * (f - n));
    SkyRows::Range rows = SkyRows::visible(meshPass_->groundTops(), frame.scene.camera.viewProjection, n * 1.01f,
                                           std::min(skyDistance, f) * 0.98f, width_, height_);
    rows = {std::max(rows.first, frame.sceneRows.first), std::min(rows.end, frame.sceneRows.end)};
    if (rows.empty()) return;
    scissorRows(rows.first, rows.end);
    skyPass_->draw(frame.scene, frame.list->sky);
    scissorRows(frame.sceneRows.first, frame.sceneRows.end);
    stats_.sky = {1, 1, 1, 3};
    stats_.skyRows = rows.end - rows.first;
}

// Limits drawing to the rows from `first` (counted from the top) up to, not including, `end`.
void Renderer::scissorRows(int first, int end) const {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, height_ - end, width_, end - first);
}

bool Renderer::screenshot(const std::string& path) {
    int width = width_, height = height_;
    if (width == 0 || height == 0) {
        report("screenshot " + path + ": no frame has been drawn yet");
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // OpenGL rows run bottom to top; PNG rows top to bottom.
    std::size_t stride = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> rows(pixels.size());
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(height) - 1 - y) * stride),
                    stride, rows.begin() + static_cast<std::ptrdiff_t>(y * stride));
    if (!stbi_write_png(path.c_str(), width, height, 3, rows.data(), static_cast<int>(stride))) {
        report("screenshot " + path + ": the file could not be written");
        return false;
    }
    return true;
}

} // namespace wr
