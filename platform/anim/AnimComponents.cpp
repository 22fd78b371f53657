#include "platform/anim/AnimComponents.h"

#include "platform/reflect/ComponentRegistry.h"

namespace wr {

void registerAnimComponents(ComponentRegistry& registry) { (void)registry; }

} // namespace wr
