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

void registerRunnerComponents(ComponentRegistry& registry) {
    registry.add<PlayerHealthManager>("PlayerHealthManager");
    registry.add<SlideArea>("SlideArea");
    registry.add<LevelsAI>("LevelsAI");
    registry.add<TracksAI>("TracksAI");
    registry.add<RespawnTrackObjects>("RespawnTrackObjects");
    registry.add<TrackSpawner>("TrackSpawner");
    registry.add<Bouncer>("Bouncer");
    registry.add<Hurdle>("Hurdle");
    registry.add<Pickups>("Pickups");
    registry.add<Bullet>("Bullet");
    registry.add<OnTriggerCaller>("OnTriggerCaller");
    registry.add<EnemyAI>("EnemyAI");
    registry.add<EnemyScript>("EnemyScript");
    registry.add<ParticlesHandler>("ParticlesHandler");
    registry.add<CameraScript>("CameraScript");
    registry.add<ColorChanger>("ColorChanger");
    registry.add<SkyboxColorChanger>("SkyboxColorChanger");
    registry.add<WaterAnimation>("WaterAnimation");
    registry.add<ObjectRotator>("ObjectRotator");
    registry.add<RandomAnimationSelector>("RandomAnimationSelector");
    registry.add<SetEnergyPosition>("SetEnergyPosition");
    registry.add<ShowPlayerPrefValues>("ShowPlayerPrefValues");
    registry.add<Test>("Test");
    registry.add<MuscleHandler>("MuscleHandler");
    registry.add<NewBehaviourScript>("NewBehaviourScript");
}

} // namespace wr
