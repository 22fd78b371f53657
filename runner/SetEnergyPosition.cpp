/*
 * Copies this component's position to the group; an unset group is skipped.
 */
#include "runner/SetEnergyPosition.h"

namespace wr {

void SetEnergyPosition::onEnable() {
    if (Object* group = EnergyGroup.get()) group->setPosition(position());
}

} // namespace wr
