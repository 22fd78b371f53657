#pragma once
#include <array>

namespace wr {

// The own axis a spinning prop turns about.
enum class RotationAxis : int { X_Axis = 0, Y_Axis = 1, Z_Axis = 2 };
constexpr auto enumValues(RotationAxis) {
    return std::array{RotationAxis::X_Axis, RotationAxis::Y_Axis, RotationAxis::Z_Axis};
}

} // namespace wr
