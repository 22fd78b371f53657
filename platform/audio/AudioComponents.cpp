#include "platform/audio/AudioComponents.h"

#include "platform/reflect/ComponentRegistry.h"

namespace wr {

void registerAudioComponents(ComponentRegistry& registry) { (void)registry; }

} // namespace wr
