#include "platform/render/RenderComponents.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

namespace wr {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Camera>("Camera");
    registry.add<Light>("Light");
    registry.add<TextMesh>("TextMesh");
    registry.add<ParticleSystem>("ParticleSystem");
}

} // namespace wr
