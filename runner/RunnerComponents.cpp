/*
 * Makes the runner's component types known to the given registry, with one add call for each type.
 * The long include list serves those calls: add takes the component as a template argument, so the
 * type has to be declared here.
 */
#include "runner/RunnerComponents.h"

#include "platform/reflect/ComponentRegistry.h"
#include "runner/Bouncer.h"
#include "runner/Bullet.h"
#include "runner/CameraScript.h"
#include "runner/ColorChanger.h"
#include "runner/EnemyAI.h"
#include "runner/EnemyScript.h"
#include "runner/Hurdle.h"
#include "runner/LevelsAI.h"
#include "runner/MuscleHandler.h"
#include "runner/NewBehaviourScript.h"
#include "runner/ObjectRotator.h"
#include "runner/OnTriggerCaller.h"
#include "runner/ParticlesHandler.h"
#include "runner/Pickups.h"
#include "runner/PlayerHealthManager.h"
#include "runner/RandomAnimationSelector.h"
#include "runner/RespawnTrackObjects.h"
#include "runner/SetEnergyPosition.h"
#include "runner/ShowPlayerPrefValues.h"
#include "runner/SkyboxColorChanger.h"
#include "runner/SlideArea.h"
#include "runner/Test.h"
#include "runner/TrackSpawner.h"
#include "runner/TracksAI.h"
#include "runner/WaterAnimation.h"

namespace wr {

// A new runner component needs both its include above and an add line here. The calls pass only
// types, and nothing in this function reads a result from an earlier call. The registry is
// borrowed for the length of the call and is not kept by this function.
void registerRunnerComponents(ComponentRegistry& registry) {
    registry.add<PlayerHealthManager>();
    registry.add<SlideArea>();
    registry.add<LevelsAI>();
    registry.add<TracksAI>();
    registry.add<RespawnTrackObjects>();
    registry.add<TrackSpawner>();
    registry.add<Bouncer>();
    registry.add<Hurdle>();
    registry.add<Pickups>();
    registry.add<Bullet>();
    registry.add<OnTriggerCaller>();
    registry.add<EnemyAI>();
    registry.add<EnemyScript>();
    registry.add<ParticlesHandler>();
    registry.add<CameraScript>();
    registry.add<ColorChanger>();
    registry.add<SkyboxColorChanger>();
    registry.add<WaterAnimation>();
    registry.add<ObjectRotator>();
    registry.add<RandomAnimationSelector>();
    registry.add<SetEnergyPosition>();
    registry.add<ShowPlayerPrefValues>();
    registry.add<Test>();
    registry.add<MuscleHandler>();
    registry.add<NewBehaviourScript>();
}

} // namespace wr
