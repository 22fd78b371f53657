/*
 * Adds the AudioSource component type to the registry it is given.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/reflect/ComponentRegistry.h"

namespace wr {

void registerAudioComponents(ComponentRegistry& registry) { registry.add<AudioSource>(); }

} // namespace wr
