#include "platform/render/MeshRenderer.h"

#include "platform/render/MaterialLibrary.h"
#include "platform/scene/Host.h"

namespace wr {

Material* MeshRenderer::sharedMaterial() {
    // The name is an editor field that game code may change at run time.
    if (!material_ || material_->name != material) material_ = world().materials().get(material);
    return material_.get();
}

Material* MeshRenderer::ownMaterial() {
    if (!own_ || own_->name != material) own_ = std::make_shared<Material>(*sharedMaterial());
    return own_.get();
}

Material* MeshRenderer::drawnMaterial() {
    if (own_ && own_->name == material) return own_.get();
    return sharedMaterial();
}

} // namespace wr
