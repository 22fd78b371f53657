#include "core/GameComponents.h"

#include "platform/reflect/ComponentRegistry.h"

namespace wr {

void registerGameComponents(ComponentRegistry& registry) { (void)registry; }

} // namespace wr
