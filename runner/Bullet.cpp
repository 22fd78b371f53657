/*
 * Each frame turns Direction into one of the object's own axes and moves the object Speed along
 * it; None, or a value outside the enum, leaves it in place.
 */
#include "runner/Bullet.h"

namespace wr {

void Bullet::onUpdate() {
    Object& self = object();
    Vec3 direction{0, 0, 0};
    switch (Direction) {
    case MoveDirection::Left: direction = -self.right(); break;
    case MoveDirection::Right: direction = self.right(); break;
    case MoveDirection::Up: direction = self.up(); break;
    case MoveDirection::Down: direction = -self.up(); break;
    case MoveDirection::Backward: direction = -self.forward(); break;
    case MoveDirection::Forwward: direction = self.forward(); break;
    default: return;
    }
    self.translate(direction * Speed);
}

} // namespace wr
