#include "game/GameComponents.h"

#include "audio/SoundComponents.h"
#include "economy/EconomyComponents.h"
#include "game/FinishLine.h"
#include "game/GameManager.h"
#include "game/LevelInstructions.h"
#include "game/LevelManager.h"
#include "game/LevelStateHandler.h"
#include "game/Loading.h"
#include "game/PodiumTrigger.h"
#include "game/TimeManager.h"
#include "platform/reflect/ComponentRegistry.h"
#include "runner/RunnerComponents.h"
#include "spelling/SpellingComponents.h"

namespace wr {

void registerFlowComponents(ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager");
    registry.add<LevelManager>("LevelManager");
    registry.add<LevelInstructions>("LevelInstructions");
    registry.add<TimeManager>("TimeManager");
    registry.add<FinishLine>("FinishLine");
    registry.add<LevelStateHandler>("LevelStateHandler");
    registry.add<PodiumTrigger>("PodiumTrigger");
    registry.add<Loading>("Loading");
}

void registerGameComponents(ComponentRegistry& registry) {
    registerFlowComponents(registry);
    registerRunnerComponents(registry);
    registerSpellingComponents(registry);
    registerSoundComponents(registry);
    registerEconomyComponents(registry);
}

} // namespace wr
