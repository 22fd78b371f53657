#pragma once
#include <array>

namespace wr {

// Push direction of a bouncer, along the bouncer's own axes.
enum class Dir : int { Up = 0, Down = 1, Left = 2, Right = 3, Forward = 4, Backward = 5 };
constexpr auto enumValues(Dir) {
    return std::array{Dir::Up, Dir::Down, Dir::Left, Dir::Right, Dir::Forward, Dir::Backward};
}

} // namespace wr
