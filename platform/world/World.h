#pragma once
// The world: the engine's subsystems around the live tree, and the frame that drives them. It is
// the Host that objects and components reach (Component::world()); runners and tests hold it to
// set it up and step it.
//
// One frame (step): queued main-thread callbacks; pending starts; the physics steps that fit in
// the elapsed scaled time, each followed by its trigger and collision calls; input and UI pointer
// events; frame steps; due routines; animations, particles, tweens and audio advance; then
// end-of-frame destruction and scene switches.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Host.h"

namespace wr {

class ComponentRegistry;
struct LoadedScene;

class World final : public Host {
public:
    // `assetsRoot` is the content folder holding Scenes/ and Resources/.
    World(const ComponentRegistry& registry, std::filesystem::path assetsRoot);
    ~World() override;

    // --- frame ---
    void step(float realDeltaSeconds);

    // --- subsystems ---
    const ComponentRegistry& registry() const { return registry_; }
    Resources& resources() override { return *resources_; }
    PhysicsWorld& physics() override { return *physics_; }
    Input& input() override { return *input_; }
    UISystem& ui() override { return *ui_; }
    Tweens& tweens() override { return *tweens_; }
    Application& app() override { return *app_; }
    MainThreadQueue& mainThread() override { return *mainThread_; }
    MaterialLibrary& materials() override { return *materials_; }
    AudioClips& audioClips() override { return *audioClips_; }
    AnimatorControllers& animations() override { return *animations_; }
    // The preference store and the vibration and audio back-ends are provided by the runner.
    PreferenceStore& prefs() override;
    void setPrefs(PreferenceStore* p) { prefs_ = p; }
    Vibration& vibration() override;
    void setVibration(Vibration* v) { vibration_ = v; }
    AudioBackend* audio() const override { return audio_; }
    void setAudio(AudioBackend* a) { audio_ = a; }
    const ComponentType* componentType(std::type_index cppClass) const override;

    // --- objects ---
    Object* instantiate(const Object& original, Object* parent = nullptr,
                        const std::optional<Vec3>& position = std::nullopt) override;

    // --- scenes ---
    const std::string& activeSceneName() const override { return activeScene_; }
    void loadScene(const std::string& name) override { pendingScene_ = name; }
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name) override;
    bool loadSceneNow(const std::string& name) override;
    SceneSettings& sceneSettings() override { return sceneSettings_; }

private:
    void runPhysics();
    void switchTo(LoadedScene& scene);
    void processPendingScene();
    std::shared_ptr<LoadedScene> readScene(const std::string& name);

    // Scene files read once: a later load of the same unchanged file copies the kept tree (which
    // never runs) instead of reading and building the file again.
    struct KeptScene {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::shared_ptr<LoadedScene> scene;
    };
    std::map<std::string, KeptScene, std::less<>> keptScenes_;

    const ComponentRegistry& registry_;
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

    double physicsAccumulator_ = 0;
    std::string activeScene_;
    SceneSettings sceneSettings_;
    std::optional<std::string> pendingScene_;
    std::shared_ptr<AsyncLoad> pendingAsync_;
};

} // namespace wr
