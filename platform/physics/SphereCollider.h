#pragma once
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"

namespace wr {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void worldBounds(Vec3& min, Vec3& max) const override;

    static void reflect(TypeBuilder<SphereCollider>& t) {
        t.field("isTrigger", &SphereCollider::isTrigger).field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
    }
};

} // namespace wr
