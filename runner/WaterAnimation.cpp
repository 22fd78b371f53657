/*
 * Chooses a texture once at start, then advances the texture offset on every fixed step.
 */
#include "runner/WaterAnimation.h"

#include "core/Constants.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Host.h"

namespace wr {

namespace {

Material* ownMaterial(const Object& o) {
    // Null when the object has no renderer; both callers check for it.
    MeshRenderer* renderer = o.getComponent<MeshRenderer>();
    return renderer ? renderer->ownMaterial() : nullptr;
}

} // namespace

// The choice runs over all entries but the last (one entry: that one), as the water always has.
void WaterAnimation::onStart() {
    Material* material = ownMaterial(object());
    if (!material) return;
    if (!Texture.empty()) {
        const int index = world().random().range(0, static_cast<int>(Texture.size()) - 1);
        material->setTexture(Constants::WaterMainTexture, Texture[static_cast<std::size_t>(index)]);
    }
    // Scrolling continues from the material's own offset, so the first step causes no jump.
    const Vec2 offset = material->textureOffset(Constants::WaterMainTexture);
    CurX = offset.x;
    CurY = offset.y;
}

void WaterAnimation::onFixedUpdate() {
    const float dt = world().time().fixedDeltaTime;
    // At the default speed of 0.1, a fixed step of 0.02 s adds 0.002, which makes 0.1 per second.
    CurX += dt * SpeedX;
    CurY += dt * SpeedY;
    if (Material* material = ownMaterial(object())) material->setTextureOffset(Constants::WaterMainTexture, {CurX, CurY});
}

} // namespace wr
