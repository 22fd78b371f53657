#pragma once

namespace wr {

// Push direction of a bouncer, along the bouncer's own axes.
enum class Dir : int { Up = 0, Down = 1, Left = 2, Right = 3, Forward = 4, Backward = 5 };

} // namespace wr
