#include "platform/ui/UIComponents.h"

#include "platform/reflect/ComponentRegistry.h"

namespace wr {

void registerUIComponents(ComponentRegistry& registry) { (void)registry; }

} // namespace wr
