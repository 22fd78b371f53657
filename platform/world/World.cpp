/*
 * Owns the subsystems of a running world and drives them in a fixed order, once per frame, through
 * step. Pending scene changes wait until the end of the frame, where processPendingScene reads the
 * scene and switchTo replaces the old objects; loadSceneNow does both at once. Scenes read from
 * disk are kept in keptScenes_ and handed out as clones, so playing a scene does not use up the
 * kept one.
 */
#include "platform/world/World.h"

#include "platform/anim/AnimatorControllers.h"
#include "platform/app/Application.h"
#include "platform/app/MainThreadQueue.h"
#include "platform/audio/AudioClips.h"
#include "platform/input/Input.h"
#include "platform/io/SceneLoader.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/resources/Resources.h"
#include "platform/services/CountingVibration.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UISystem.h"

namespace wr {

// Members are initialised in the order the class declares them, so input_ has to be declared
// before ui_, and resources_ before the three members that dereference it.
World::World(const ComponentRegistry& registry, std::filesystem::path assetsRoot)
    : registry_(registry),
      resources_(std::make_unique<Resources>(std::move(assetsRoot), registry, log())),
      physics_(std::make_unique<PhysicsWorld>(tree())),
      input_(std::make_unique<Input>(time())),
      ui_(std::make_unique<UISystem>(tree(), *input_)),
      tweens_(std::make_unique<Tweens>(log())),
      materials_(std::make_unique<MaterialLibrary>(*resources_)),
      audioClips_(std::make_unique<AudioClips>(*resources_)),
      animations_(std::make_unique<AnimatorControllers>(*resources_)),
      app_(std::make_unique<Application>(&log())),
      mainThread_(std::make_unique<MainThreadQueue>()),
      ownVibration_(std::make_unique<CountingVibration>()) {}

// The tree goes first, without life calls, while the subsystems its components know still exist.
World::~World() { tree().tearDown(); }

PreferenceStore& World::prefs() {
    if (!prefs_) {
        log().engineError("no preference store was set up for this world");
        std::terminate();
    }
    return *prefs_;
}

Vibration& World::vibration() { return vibration_ ? *vibration_ : *ownVibration_; }

const ComponentType* World::componentType(std::type_index cppClass) const { return registry_.find(cppClass); }

// ---------------------------------------------------------------- frame

void World::step(float realDt) {
    Time& t = time();
    t.unscaledDeltaTime = realDt;
    // With timeScale 0, deltaTime is 0 and time stands still, while the unscaled pair goes on.
    t.deltaTime = realDt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += realDt;
    ++t.frameCount;

    SceneTree& live = tree();
    mainThread_->drain();
    live.runPendingStarts();
    runPhysics();
    input_->beginFrame();
    ui_->dispatchPointer();
    live.update();
    live.resumeRoutines();
    live.advance(t.deltaTime);
    tweens_->advance(t.deltaTime);
    // Destruction and scene switches come last, when the updates and routines of this frame have
    // finished with the tree.
    live.destroyPending();
    processPendingScene();
}

void World::runPhysics() {
    const Time& t = time();
    physicsAccumulator_ += t.deltaTime;
    int steps = 0;
    const float fixed = t.fixedDeltaTime;
    // With a fixed step of 0.02, 0.05 accumulated runs two steps and carries 0.01 over. The 1e-9
    // lets a sum that rounding left just short of a step still count.
    while (physicsAccumulator_ + 1e-9 >= fixed && steps < t.maxPhysicsStepsPerFrame) {
        tree().fixedUpdate();
        physics_->step(fixed);
        physicsAccumulator_ -= fixed;
        ++steps;
    }
    if (steps == t.maxPhysicsStepsPerFrame) physicsAccumulator_ = 0;  // do not spiral
}

// ---------------------------------------------------------------- objects

Object* World::instantiate(const Object& original, Object* parent, const std::optional<Vec3>& position) {
    RemapTable table;
    auto copy = cloneTree(original, table, log());
    if (!copy) return nullptr;
    return tree().adopt(std::move(copy), parent, position);
}

// ---------------------------------------------------------------- scenes

std::shared_ptr<LoadedScene> World::readScene(const std::string& name) {
    auto path = resources_->scenePath(name);
    if (!path) return nullptr;
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(*path, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(*path, ec);
    auto kept = keptScenes_.find(name);
    // The kept scene is reused only while the file's time and size both match; an error in
    // querying either forces a fresh read.
    if (ec || kept == keptScenes_.end() || kept->second.written != written || kept->second.size != size) {
        try {
            auto scene = std::make_shared<LoadedScene>(loadSceneFile(*path, registry_, *resources_));
            // Without a valid time and size there is nothing to compare later, so this scene is
            // returned directly and not kept.
            if (ec) return scene;
            kept = keptScenes_.insert_or_assign(name, KeptScene{written, size, std::move(scene)}).first;
        } catch (const LoadError& e) {
            log().engineError(e.what());
            return nullptr;
        }
    }
    // Callers get their own clone, since a switch hands the roots to the tree while the kept scene
    // has to serve later loads.
    RemapTable table;
    auto copy = std::make_shared<LoadedScene>();
    copy->roots = cloneForest(kept->second.scene->roots, table, log());
    copy->settings = kept->second.scene->settings;
    return copy;
}

bool World::loadSceneNow(const std::string& name) {
    // Read before anything changes, so a failed load leaves the current scene running.
    auto scene = readScene(name);
    if (!scene) return false;
    activeScene_ = name;
    switchTo(*scene);
    return true;
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(const std::string& name) {
    pendingAsync_ = std::make_shared<AsyncLoad>();
    pendingAsync_->scene = name;
    return pendingAsync_;
}

void World::processPendingScene() {
    if (pendingScene_) {
        std::string name = *pendingScene_;
        pendingScene_.reset();
        // A direct request overrides a background one, which is dropped even when the direct read
        // fails.
        pendingAsync_.reset();
        if (auto scene = readScene(name)) {
            activeScene_ = name;
            switchTo(*scene);
        }
        return;
    }
    if (!pendingAsync_) return;
    // A background load reads and builds in one frame, reports 0.9, and switches on the next.
    auto op = pendingAsync_;
    if (op->stage == 0) {
        op->loaded = readScene(op->scene);
        if (!op->loaded) {
            op->failed = true;
            op->isDone = true;
            pendingAsync_.reset();
            return;
        }
        op->progress = 0.9f;
        op->stage = 1;
        return;
    }
    // Cleared before the switch, while op keeps the load alive, so a request made during the
    // switch is not wiped out afterwards.
    pendingAsync_.reset();
    activeScene_ = op->scene;
    switchTo(*op->loaded);
    op->loaded.reset();
    op->progress = 1.0f;
    op->isDone = true;
}

void World::switchTo(LoadedScene& scene) {
    tree().clearForSceneSwitch();
    // Set before the new objects are adopted, so code that runs during adoption finds the new
    // scene's settings.
    sceneSettings_ = scene.settings;
    tree().adoptScene(scene.roots);
}

} // namespace wr
