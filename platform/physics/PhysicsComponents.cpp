#include "platform/physics/PhysicsComponents.h"

#include "platform/reflect/ComponentRegistry.h"

namespace wr {

void registerPhysicsComponents(ComponentRegistry& registry) { (void)registry; }

} // namespace wr
