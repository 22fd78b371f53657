#pragma once
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"

namespace wr {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape shapeAt(const WorldPose& pose) const override;
    void onEnable() override;

    static void reflect(TypeBuilder<SphereCollider>& t) {
        // Inherited fields name their type: a member pointer of the base does not deduce.
        t.field<bool>("isTrigger", &SphereCollider::isTrigger)
            .field<Vec3>("center", &SphereCollider::center)
            .field("radius", &SphereCollider::radius);
    }

private:
    Vec3 shapeSize() const override { return Vec3(radius, 0, 0); }
};

} // namespace wr
