/*
 * Fills a ComponentRegistry with the game's component types, the level flow's directly and the
 * rest through one call per subsystem. Platform types are not added here; a caller that loads
 * scenes registers them as well, as the scene fuzz target does before it calls
 * registerGameComponents.
 */
#include "game/GameComponents.h"

#include "audio/SoundComponents.h"
#include "economy/EconomyComponents.h"
#include "game/FinishLine.h"
#include "game/GameManager.h"
#include "game/LevelInstructions.h"
#include "game/LevelManager.h"
#include "game/LevelStateHandler.h"
#include "game/Loading.h"
#include "game/LowMemory.h"
#include "game/MainMenu.h"
#include "game/PodiumTrigger.h"
#include "game/SceneLink.h"
#include "game/TimeManager.h"
#include "platform/reflect/ComponentRegistry.h"
#include "runner/RunnerComponents.h"
#include "services/ServicesComponents.h"
#include "spelling/SpellingComponents.h"

namespace wr {

void registerFlowComponents(ComponentRegistry& registry) {
    // A component type new to this folder needs its own add call here, which also brings it into
    // registerGameComponents.
    registry.add<GameManager>();
    registry.add<LevelManager>();
    registry.add<LevelInstructions>();
    registry.add<TimeManager>();
    registry.add<FinishLine>();
    registry.add<LevelStateHandler>();
    registry.add<PodiumTrigger>();
    registry.add<Loading>();
    registry.add<SceneLink>();
    registry.add<MainMenu>();
    registry.add<LowMemory>();
}

void registerGameComponents(ComponentRegistry& registry) {
    registerFlowComponents(registry);
    registerRunnerComponents(registry);
    registerSpellingComponents(registry);
    registerSoundComponents(registry);
    registerEconomyComponents(registry);
    registerServicesComponents(registry);
}

} // namespace wr
