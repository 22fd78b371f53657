/*
 * A component type added to this folder needs its own add call here to reach the registry.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralPose.h"
#include "platform/reflect/ComponentRegistry.h"

namespace wr {

void registerAnimComponents(ComponentRegistry& registry) {
    registry.add<Animator>();
    registry.add<ProceduralPose>();
}

} // namespace wr
