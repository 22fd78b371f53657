#pragma once
#include <array>

namespace wr {

// Travel direction of a projectile, along its own axes.
enum class MoveDirection : int { None = 0, Left = 1, Right = 2, Up = 3, Down = 4, Backward = 5, Forwward = 6 };
constexpr auto enumValues(MoveDirection) {
    return std::array{MoveDirection::None, MoveDirection::Left, MoveDirection::Right, MoveDirection::Up,
                      MoveDirection::Down, MoveDirection::Backward, MoveDirection::Forwward};
}

} // namespace wr
