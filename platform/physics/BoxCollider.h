#pragma once
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"

namespace wr {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    void worldBounds(Vec3& min, Vec3& max) const override;

    static void reflect(TypeBuilder<BoxCollider>& t) {
        t.field("isTrigger", &BoxCollider::isTrigger).field("center", &BoxCollider::center).field("size", &BoxCollider::size);
    }
};

} // namespace wr
