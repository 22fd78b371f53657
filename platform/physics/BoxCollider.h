#pragma once
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"

namespace wr {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    ColliderShape shapeAt(const WorldPose& pose) const override;

    static void reflect(TypeBuilder<BoxCollider>& t) {
        // Inherited fields name their type: a member pointer of the base does not deduce.
        t.field<bool>("isTrigger", &BoxCollider::isTrigger)
            .field<Vec3>("center", &BoxCollider::center)
            .field("size", &BoxCollider::size);
    }

private:
    Vec3 shapeSize() const override { return size; }
};

} // namespace wr
