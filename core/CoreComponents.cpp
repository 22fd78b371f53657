#include "core/CoreComponents.h"

#include "core/FinishLine.h"
#include "core/GameManager.h"
#include "core/LevelInstructions.h"
#include "core/LevelManager.h"
#include "core/LevelStateHandler.h"
#include "core/Loading.h"
#include "core/PodiumTrigger.h"
#include "core/TimeManager.h"
#include "platform/reflect/ComponentRegistry.h"

namespace wr {

void registerCoreComponents(ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager");
    registry.add<LevelManager>("LevelManager");
    registry.add<LevelInstructions>("LevelInstructions");
    registry.add<TimeManager>("TimeManager");
    registry.add<FinishLine>("FinishLine");
    registry.add<LevelStateHandler>("LevelStateHandler");
    registry.add<PodiumTrigger>("PodiumTrigger");
    registry.add<Loading>("Loading");
}

} // namespace wr
