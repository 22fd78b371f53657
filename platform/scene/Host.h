#pragma once
// The world as the ground of the engine sees it: what a live object and its components reach
// through Component::world() and Object::world(). It owns the frame clock, the random source,
// the log and the live tree (with its life rules); the subsystems, template copies and scene
// switches live above the ground and are reached through virtual calls that the World (in
// platform/world/) implements. The ground knows the subsystems by name only: a caller includes
// the header of the subsystem it uses (platform/physics/PhysicsWorld.h for physics(), ...).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/AsyncLoad.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneSettings.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Time.h"

namespace wr {

class AnimatorControllers;
class Application;
class AudioBackend;
class AudioClips;
class Input;
class MainThreadQueue;
class MaterialLibrary;
class PhysicsWorld;
class PreferenceStore;
class Resources;
class Tweens;
class UISystem;
class Vibration;
struct ComponentType;

class Host {
public:
    virtual ~Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // --- ground services ---
    Time& time() { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    SceneTree& tree() { return tree_; }
    const SceneTree& tree() const { return tree_; }

    // --- subsystems ---
    virtual Resources& resources() = 0;
    virtual PhysicsWorld& physics() = 0;
    virtual Input& input() = 0;
    virtual UISystem& ui() = 0;
    virtual Tweens& tweens() = 0;
    virtual Application& app() = 0;
    virtual MainThreadQueue& mainThread() = 0;
    virtual MaterialLibrary& materials() = 0;
    virtual AudioClips& audioClips() = 0;
    virtual AnimatorControllers& animations() = 0;
    virtual PreferenceStore& prefs() = 0;
    virtual Vibration& vibration() = 0;
    virtual AudioBackend* audio() const = 0;  // nullptr: no sound device
    // The registered type of a component class (components added in code learn theirs here).
    virtual const ComponentType* componentType(std::type_index cppClass) const = 0;

    // --- objects ---
    Object* createObject(std::string name) { return tree_.createObject(std::move(name)); }
    const std::vector<std::shared_ptr<Object>>& roots() const { return tree_.roots(); }
    // Copies a template (a template asset's root or any object) with all its editor fields;
    // references inside the copied tree are re-pointed to the copy. Under `parent` the copy keeps
    // the template's local placement; with `position` it is placed there in world space.
    virtual Object* instantiate(const Object& original, Object* parent = nullptr,
                                const std::optional<Vec3>& position = std::nullopt) = 0;
    // Destruction takes effect at the end of the frame.
    void destroy(Object& o) { tree_.destroy(o); }
    void destroy(Component& c) { tree_.destroy(c); }
    void dontDestroyOnLoad(Object& o) { tree_.dontDestroyOnLoad(o); }
    Object* findWithTag(std::string_view tag) const { return tree_.findWithTag(tag); }
    Object* find(std::string_view name) const { return tree_.find(name); }  // depth-first
    // Every live component in frame order (objects depth-first, components in order).
    const std::vector<Component*>& frameOrder() { return tree_.frameOrder(); }
    std::size_t routineCount() const { return tree_.routineCount(); }
    // Engine components that advance after the routines (animators, particles, audio sources).
    void registerAdvancer(Component& c) { tree_.registerAdvancer(c); }
    void unregisterAdvancer(Component& c) { tree_.unregisterAdvancer(c); }

    // --- scenes ---
    virtual const std::string& activeSceneName() const = 0;
    // Switches at the end of the current frame. A scene that fails to load keeps the current one.
    virtual void loadScene(const std::string& name) = 0;
    virtual std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name) = 0;
    // Loads a scene at once (start-up, tests). Returns false and logs when the file is refused.
    virtual bool loadSceneNow(const std::string& name) = 0;
    virtual SceneSettings& sceneSettings() = 0;

protected:
    Host() : tree_(*this, time_) {}

private:
    Time time_;
    Random random_;
    Log log_;
    SceneTree tree_;
};

} // namespace wr
