/*
 * Adds the sound component type to the registry it is given.
 */
#include "audio/SoundComponents.h"

#include "audio/SoundManager.h"
#include "platform/reflect/ComponentRegistry.h"

namespace wr {

void registerSoundComponents(ComponentRegistry& registry) { registry.add<SoundManager>(); }

} // namespace wr
