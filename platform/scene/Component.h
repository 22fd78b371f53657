#pragma once
// Base of every scene component. The world calls the virtual steps below at fixed moments:
// onCreate once when the object is first active in the hierarchy, onEnable after it and on every
// later activation, onStart once before the first frame step, onUpdate every frame, onFixedUpdate
// every physics step, onDisable on deactivation, onDestroy when destroyed (the whole life is in
// platform/scene/SceneTree.h). world() is the world of the component's object (it must be live).
#include <memory>
#include <string>
#include <type_traits>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace wr {

class Collider;
class Host;
struct ComponentType;
struct Collision;
struct PointerEvent;
class Routine;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    // A new component of class T, on no object yet; `type` is its registered type, if known
    // (components attached to a live object without one learn it from the world).
    template <class T, class... Args>
    static std::shared_ptr<T> create(const ComponentType* type, Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        c->type_ = type;
        c->template noteOwnSteps<T>();
        return c;
    }

    Object& object() const { return *object_; }
    Host& world() const { return *object_->world(); }
    // Shorthands for the object's transform.
    Vec3 position() const { return object_->position(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }
    bool isDestroyed() const { return life_ == Life::Destroyed || destroyPending_; }

    template <class T>
    T* getComponent() const { return object_->getComponent<T>(); }

    // Starts a resumable routine owned by this component; it runs at once up to its first wait.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // The registered type (platform/reflect/TypeInfo.h), nullptr for an unregistered class.
    const ComponentType* type() const { return type_; }
    template <class T = Component>
    Ref<T> ref() { return Ref<T>(std::static_pointer_cast<T>(shared_from_this())); }

    // Engine calls.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionBegin(const Collision&) {}
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    // Engine components (animators, particles, tweens, audio) advance here, after routines.
    virtual void onAdvance(float dt) {}

    enum class Life : unsigned char { Unborn, Created, Started, Destroyed };
    Life life() const { return life_; }

private:
    friend class SceneTree;
    friend class Object;

    // Where the concrete type is known, the world learns which of the two steps it has of its
    // own (Component's do nothing), so frames pass over the others; elsewhere both count.
    // (An override that is not public is not visible here and counts as a step of its own.)
    template <class T>
    void noteOwnSteps() {
        if constexpr (requires { &T::onUpdate; })
            hasUpdate_ = !std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>;
        if constexpr (requires { &T::onFixedUpdate; })
            hasFixedUpdate_ = !std::is_same_v<decltype(&T::onFixedUpdate), void (Component::*)()>;
    }

    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    Life life_ = Life::Unborn;
    bool enabled_ = true;
    bool enableDelivered_ = false;  // onEnable ran and onDisable has not yet
    bool destroyPending_ = false;
    bool startQueued_ = false;
    bool hasUpdate_ = true;
    bool hasFixedUpdate_ = true;
};

template <class T, class... Args>
T* Object::addComponent(Args&&... args) {
    auto c = Component::create<T>(nullptr, std::forward<Args>(args)...);
    T* raw = c.get();
    attachComponent(std::move(c));
    return raw;
}

} // namespace wr
