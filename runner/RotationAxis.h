#pragma once

namespace wr {

// The own axis a spinning prop turns about.
enum class RotationAxis : int { X_Axis = 0, Y_Axis = 1, Z_Axis = 2 };

} // namespace wr
