/*
 * Fills a single registry with the game's components by passing it to each folder's own function
 * in turn; platform components are registered separately.
 */
#include "core/GameComponents.h"

#include "audio/SoundComponents.h"
#include "core/CoreComponents.h"
#include "platform/reflect/ComponentRegistry.h"
#include "runner/RunnerComponents.h"
#include "spelling/SpellingComponents.h"

namespace wr {

void registerGameComponents(ComponentRegistry& registry) {
    registerCoreComponents(registry);
    registerRunnerComponents(registry);
    registerSpellingComponents(registry);
    registerSoundComponents(registry);
}

} // namespace wr
