/*
 * Enters the body in the physics world while enabled, and turns pushes into immediate velocity
 * changes or a stored force sum.
 */
#include "platform/physics/Rigidbody.h"

#include <sstream>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Host.h"

namespace wr {

void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
    if (isKinematic) return;
    if (mode == ForceMode::Impulse) velocity += f / effectiveMass();
    else pendingForce_ += f;
}

float Rigidbody::effectiveMass() const { return mass > 0 ? mass : 1.0f; }

void Rigidbody::onEnable() {
    // Negated so that a NaN mass is reported too, matching effectiveMass(), where NaN also falls
    // back to 1.
    if (!(mass > 0)) {
        std::ostringstream text;
        text << "Rigidbody on '" << object().name << "': mass must be above 0 (got " << mass
             << "); a mass of 1 is used";
        world().log().engineError(text.str());
    }
    world().physics().add(*this);
}

void Rigidbody::onDisable() { world().physics().remove(*this); }

} // namespace wr
