#pragma once
// The world: the live scene tree and the engine services the game reaches through components.
//
// One frame (step): queued main-thread callbacks; pending starts; the physics steps that fit in
// the elapsed scaled time, each followed by its trigger and collision calls; input and UI pointer
// events; frame steps; due routines; animations, particles, tweens and audio advance; then
// end-of-frame destruction and scene switches.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneSettings.h"
#include "platform/scene/Time.h"

namespace wr {

class ComponentRegistry;
class Resources;
class PhysicsWorld;
class Input;
class UISystem;
class Tweens;
class PreferenceStore;
class Application;
class MainThreadQueue;
class Vibration;
class AudioBackend;
class MaterialLibrary;
class AudioClips;
class AnimatorControllers;
struct LoadedScene;

// A background scene load: progress runs 0 to 0.9 while loading; done once the scene is switched in.
struct AsyncLoad {
    std::string scene;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    int stage = 0;
    std::shared_ptr<LoadedScene> loaded;
};

class World {
public:
    // `assetsRoot` is the content folder holding Scenes/ and Resources/.
    World(const ComponentRegistry& registry, std::filesystem::path assetsRoot);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- frame ---
    void step(float realDeltaSeconds);

    // --- services ---
    Time& time() { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Resources& resources() { return *resources_; }
    const ComponentRegistry& registry() const { return registry_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return *input_; }
    UISystem& ui() { return *ui_; }
    Tweens& tweens() { return *tweens_; }
    Application& app() { return *app_; }
    MainThreadQueue& mainThread() { return *mainThread_; }
    MaterialLibrary& materials() { return *materials_; }
    AudioClips& audioClips() { return *audioClips_; }
    AnimatorControllers& animations() { return *animations_; }
    // The preference store and the vibration and audio back-ends are provided by the runner.
    PreferenceStore& prefs();
    void setPrefs(PreferenceStore* p) { prefs_ = p; }
    Vibration& vibration();
    void setVibration(Vibration* v) { vibration_ = v; }
    AudioBackend* audio() const { return audio_; }
    void setAudio(AudioBackend* a) { audio_ = a; }

    // --- objects ---
    // A new root object, live at once.
    Object* createObject(std::string name);
    const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }
    // Copies a template (a template asset's root or any object) with all its editor fields;
    // references inside the copied tree are re-pointed to the copy. Under `parent` the copy keeps
    // the template's local placement; with `position` it is placed there in world space.
    Object* instantiate(const Object& original, Object* parent = nullptr,
                        const std::optional<Vec3>& position = std::nullopt);
    // Destruction takes effect at the end of the frame.
    void destroy(Object& o);
    void destroy(Component& c);
    void dontDestroyOnLoad(Object& o);
    Object* findWithTag(std::string_view tag) const;
    Object* find(std::string_view name) const;  // first object of that name, depth-first

    // --- scenes ---
    const std::string& activeSceneName() const { return activeScene_; }
    // Switches at the end of the current frame. A scene that fails to load keeps the current one.
    void loadScene(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    // Loads a scene at once (start-up, tests). Returns false and logs when the file is refused.
    bool loadSceneNow(const std::string& name);
    SceneSettings& sceneSettings() { return sceneSettings_; }

    // --- component hooks used by the engine layer ---
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);
    std::size_t routineCount() const;
    void registerAdvancer(Component& c);
    void unregisterAdvancer(Component& c);
    // Called by Object when the tree changes.
    void onObjectActivated(Object& o);
    void onObjectDeactivated(Object& o);
    void onComponentAdded(Object& o, Component& c);
    void onComponentEnabledChanged(Component& c, bool enabled);
    void markOrderDirty() { orderDirty_ = true; }
    // Every live component in frame order (objects depth-first, components in order).
    const std::vector<Component*>& frameOrder();

private:
    friend class Object;
    friend class PhysicsWorld;
    struct RoutineEntry;
    void runPendingStarts();
    void runPhysics();
    void dispatchUpdate();
    void resumeRoutines();
    void runRoutine(RoutineEntry& e);
    void advance(float dt);
    void endOfFrame();
    void destroyNow(Object& o);
    void destroyComponentNow(Component& c);
    void deliverActivation(Object& o);
    void deliverDeactivation(Object& o);
    void queueStart(Component& c);
    void switchTo(LoadedScene& scene);
    void processPendingScene();
    void collectOrder(Object& o);
    std::shared_ptr<LoadedScene> readScene(const std::string& name);

    const ComponentRegistry& registry_;
    Time time_;
    Random random_;
    Log log_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<UISystem> ui_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<MaterialLibrary> materials_;
    std::unique_ptr<AudioClips> audioClips_;
    std::unique_ptr<AnimatorControllers> animations_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<MainThreadQueue> mainThread_;
    std::unique_ptr<Vibration> ownVibration_;
    PreferenceStore* prefs_ = nullptr;
    Vibration* vibration_ = nullptr;
    AudioBackend* audio_ = nullptr;

    std::vector<std::shared_ptr<Object>> roots_;
    std::vector<Component*> order_;
    std::vector<Component*> updateOrder_;  // those of order_ with a frame step of their own
    std::vector<Component*> fixedOrder_;   // those with a physics step of their own
    bool orderDirty_ = true;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<Component*> advancers_;
    std::vector<Component*> advancing_;  // the list being advanced this frame (storage reused)
    std::uint64_t advancerRemovals_ = 0;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    double physicsAccumulator_ = 0;
    std::uint64_t reparentings_ = 0;  // objects of this world given another parent so far

    std::string activeScene_;
    SceneSettings sceneSettings_;
    std::optional<std::string> pendingScene_;
    std::shared_ptr<AsyncLoad> pendingAsync_;
};

} // namespace wr
