#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace wr {

void Collider::onEnable() { world().physics().add(*this); }

void Collider::onDisable() { world().physics().remove(*this); }

} // namespace wr
