/*
 * Spins the object every frame; any RotationAxis other than X_Axis or Y_Axis means z.
 */
#include "runner/ObjectRotator.h"

namespace wr {

void ObjectRotator::onUpdate() {
    Vec3 axis{0, 0, 1};
    if (RotationAxis == ::wr::RotationAxis::X_Axis) axis = {1, 0, 0};
    else if (RotationAxis == ::wr::RotationAxis::Y_Axis) axis = {0, 1, 0};
    object().rotateSelf(axis, RotationSpeed);
}

} // namespace wr
