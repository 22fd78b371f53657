/*
 * Adds the render component classes to the given registry, one call per type; a new class needs
 * its own line here to be registered with them.
 */
#include "platform/render/RenderComponents.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

namespace wr {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshRenderer>();
    registry.add<Camera>();
    registry.add<Light>();
    registry.add<TextMesh>();
    registry.add<ParticleSystem>();
}

} // namespace wr
