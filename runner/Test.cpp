/*
 * Moves its object upward, scaled by deltaTime to be frame-rate independent.
 */
#include "runner/Test.h"

#include "platform/scene/Host.h"

namespace wr {

void Test::onUpdate() { object().translate(Vec3{0, 1, 0} * world().time().deltaTime); }

} // namespace wr
