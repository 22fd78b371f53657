#pragma once
// A projectile prop: moves a fixed step along one of its own axes every frame (not scaled by time).
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "runner/MoveDirection.h"

namespace wr {

class Bullet : public Component {
public:
    MoveDirection Direction = MoveDirection::Forwward;
    float Speed = 0.1f;  // world units per frame

    void onUpdate() override;

    static void reflect(TypeBuilder<Bullet>& t) {
        t.field("Direction", &Bullet::Direction).field("Speed", &Bullet::Speed);
    }
};

} // namespace wr
