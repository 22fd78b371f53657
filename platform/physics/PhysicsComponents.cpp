/*
 * Makes the box, sphere and rigid body components known to a registry; the abstract Collider base
 * is not registered itself.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/ComponentRegistry.h"

namespace wr {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<Rigidbody>();
}

} // namespace wr
