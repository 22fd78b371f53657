/*
 * Passes one registry to each area's own registration function, so a new component type is added
 * in its area's function and a new area needs a call here.
 */
#include "platform/PlatformComponents.h"

#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UIComponents.h"

namespace wr {

void registerPlatformComponents(ComponentRegistry& registry) {
    registerPhysicsComponents(registry);
    registerUIComponents(registry);
    registerRenderComponents(registry);
    registerAudioComponents(registry);
    registerAnimComponents(registry);
}

} // namespace wr
