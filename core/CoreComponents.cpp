/*
 * Makes the core folder's components known to the registry the caller passes in, one add call per
 * type.
 */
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

// A new core component needs its include above and an add line here.
void registerCoreComponents(ComponentRegistry& registry) {
    registry.add<GameManager>();
    registry.add<LevelManager>();
    registry.add<LevelInstructions>();
    registry.add<TimeManager>();
    registry.add<FinishLine>();
    registry.add<LevelStateHandler>();
    registry.add<PodiumTrigger>();
    registry.add<Loading>();
}

} // namespace wr
