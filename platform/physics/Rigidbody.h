#pragma once
// A rigid body moved by gravity, impulses and forces. Solid contacts push it out of static
// colliders. Its object's position may also be set directly between steps. A kinematic body is
// not moved by physics (forces and impulses are ignored) but its colliders still meet triggers.
// Drag slows the body by drag * step of its velocity each step.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

enum class ForceMode { Force = 0, Impulse = 1 };

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.0f;
    Vec3 velocity{0, 0, 0};

    // A force acts over one physics step (velocity += f / mass * step); an impulse at once.
    void addForce(const Vec3& f, ForceMode mode = ForceMode::Force);
    // The mass used for forces: a mass that is not above 0 counts as 1 (and is reported on enable).
    float effectiveMass() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Rigidbody>& t) {
        t.field("mass", &Rigidbody::mass).field("useGravity", &Rigidbody::useGravity)
            .field("isKinematic", &Rigidbody::isKinematic).field("drag", &Rigidbody::drag);
    }

private:
    friend class PhysicsWorld;
    Vec3 pendingForce_{0, 0, 0};
    Vec3 lastPosition_{0, 0, 0};  // where the previous step left the body
    bool hasLastPosition_ = false;
    Vec3 stepMotion_{0, 0, 0};    // how far it moved since then, pushes included
};

} // namespace wr
