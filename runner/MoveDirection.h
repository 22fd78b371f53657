#pragma once

namespace wr {

// Travel direction of a projectile, along its own axes.
enum class MoveDirection : int { None = 0, Left = 1, Right = 2, Up = 3, Down = 4, Backward = 5, Forwward = 6 };

} // namespace wr
