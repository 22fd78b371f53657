#include "platform/render/RenderComponents.h"

#include "platform/reflect/ComponentRegistry.h"

namespace wr {

void registerRenderComponents(ComponentRegistry& registry) { (void)registry; }

} // namespace wr
