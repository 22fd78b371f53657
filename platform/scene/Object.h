#pragma once
// A scene object: name, tag, own active flag, a transform with ordered children, and an ordered
// list of components. The object is its own transform: positions and axes are read off it.
//
// An object is either live (in a world: world() is set, life calls run as it changes) or part of a
// detached tree (a template asset, a scene or a copy being built). Loaders and copiers build
// detached trees through the public setters (which make no life calls there), attachComponent
// and addChild; the world makes such a tree live in one step.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/ExactType.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace wr {

class Component;
class Host;

class Object : public std::enable_shared_from_this<Object> {
public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag = "Untagged";
    std::string fileId;  // the id this object had in its file, for references and dumps

    bool compareTag(std::string_view t) const { return tag == t; }

    // Active flags.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Hierarchy.
    Object* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    Object* findChild(std::string_view childName) const;  // direct children only
    Object* findDescendant(std::string_view childName) const;  // depth-first
    int siblingIndex() const;
    // Re-parents this object (nullptr: a root of the world). With keepWorld the world placement is kept.
    void setParent(Object* newParent, bool keepWorld = true);
    Object* root();

    // Local transform.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        moved();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = q;
        moved();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        moved();
    }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { setLocalRotation(quatFromEuler(e)); }

    // World transform.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(quatFromEuler(e)); }
    Vec3 lossyScale() const;
    Mat4 localToWorld() const;
    Vec3 right() const;
    Vec3 up() const;
    Vec3 forward() const;
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    // Turns the object about one of its own axes by degrees (a relative turn).
    void rotateSelf(const Vec3& axis, float degrees);

    // Components.
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // A final component type is matched by its type alone, which costs far less than a cast: the
    // renderer looks components up on every UI element every frame.
    template <class T>
    T* getComponent() const {
        if constexpr (std::is_final_v<T>) {
            for (const auto& c : components_)
                if (T* t = exactly<T>(*c)) return t;
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const;
    template <class T>
    Ref<T> getRef() const {
        for (const auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c)) return Ref<T>(t);
        return {};
    }
    // Adds a component of type T; in a live world its life calls run at once if the object is active.
    template <class T, class... Args>
    T* addComponent(Args&&... args);
    // Appends a component made elsewhere (Component::create, a registered type); live as above.
    void attachComponent(std::shared_ptr<Component> c);

    // Creates a child object (live when this object is live).
    Object* createChild(std::string childName);
    // Building a detached tree: appends `child` (a detached root) as the last child of this
    // detached object, keeping its local placement. Throws std::logic_error on a live object.
    void addChild(std::shared_ptr<Object> child);

    // The world this object lives in; nullptr for a detached tree.
    Host* world() const { return host_; }
    bool isDestroyed() const { return destroyPending_; }
    bool survivesSceneLoad() const { return survivesLoad_; }
    Ref<Object> ref() { return Ref<Object>(shared_from_this()); }

    // A number that changes whenever the world placement may have changed (for caches of
    // anything computed from it, like collider shapes).
    std::uint64_t placementStamp() const;

private:
    friend class SceneTree;
    void refreshActiveInHierarchy();
    void setHostRecursive(Host* h);

    // The world placement, composed from the parents' on demand and kept until this object or an
    // ancestor moves or changes parent (the same arithmetic as composing it afresh each time).
    // For both placementDirty_ and stampDirty_, an object with the flag clear has ancestors with
    // it clear, so marking a subtree stops at objects already marked.
    struct Placement {
        Mat4 matrix{1};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
    };
    const Placement& placement() const;
    void moved() {
        if (!placementDirty_ || !stampDirty_) markMoved();
    }
    void markMoved();

    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Object* parent_ = nullptr;
    Host* host_ = nullptr;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // only objects in a live world are active in the hierarchy
    bool destroyPending_ = false;
    bool survivesLoad_ = false;
    mutable bool placementDirty_ = true;
    mutable bool stampDirty_ = true;
    mutable std::uint64_t placementStamp_ = 0;
    mutable Placement placement_;
};

template <class T>
T* Object::getComponentInChildren() const {
    if (activeInHierarchy_ || !host_)
        if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
        if (auto* t = ch->getComponentInChildren<T>()) return t;
    return nullptr;
}

} // namespace wr
