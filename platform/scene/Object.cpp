/*
 * Keeps an object's links, active flag and transform in step, and tells the SceneTree when a live
 * object changes. World placement is composed from the parent chain on demand and cached; a change
 * of local values or of parent marks the subtree dirty. Structural changes settle the links, the
 * host and the active flags first and make the life calls last, so those calls meet a finished
 * tree.
 */
#include "platform/scene/Object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Component.h"
#include "platform/scene/Host.h"

namespace wr {

Object::Object(std::string n) : name(std::move(n)) {}
Object::~Object() = default;

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    refreshActiveInHierarchy();
    // Life calls follow the effective flag: under an inactive parent only activeSelf_ changes and
    // nothing is delivered.
    if (!host_ || was == activeInHierarchy_) return;
    if (activeInHierarchy_) host_->tree().objectActivated(*this);
    else host_->tree().objectDeactivated(*this);
}

// A root is active only while it has a host. Each object is settled before its children, which
// read its new value.
void Object::refreshActiveInHierarchy() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : host_ != nullptr;
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& ch : children_) ch->refreshActiveInHierarchy();
}

void Object::setHostRecursive(Host* h) {
    host_ = h;
    for (auto& ch : children_) ch->setHostRecursive(h);
}

Object* Object::findChild(std::string_view n) const {
    for (auto& ch : children_) if (ch->name == n) return ch.get();
    return nullptr;
}

Object* Object::findDescendant(std::string_view n) const {
    for (auto& ch : children_) {
        if (ch->name == n) return ch.get();
        if (auto* f = ch->findDescendant(n)) return f;
    }
    return nullptr;
}

int Object::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i) if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void Object::setParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (Object* p = newParent; p; p = p->parent_) if (p == this) return;  // no cycles
    // The world values must be read while the old parent still applies.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    // Unlinking drops the tree's owning pointer, so self keeps the object alive until it is linked
    // again.
    std::shared_ptr<Object> self = shared_from_this();
    const bool was = activeInHierarchy_;
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), self), s.end());
    } else if (host_) {
        host_->tree().removeRoot(*this);
    }
    parent_ = newParent;
    // The new parent may itself be dirty, so this subtree is marked to keep the rule that a clear
    // flag has clear ancestors.
    markMoved();
    if (newParent) {
        newParent->children_.push_back(self);
        if (newParent->host_ != host_) setHostRecursive(newParent->host_);
    } else if (host_) {
        host_->tree().addRoot(self);
    }
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Worked out per axis: world scale 6 under parent scale 2 gives local 3. A parent axis of
        // 0 cannot be divided by, so the world value is used as it is.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
        moved();
    }
    refreshActiveInHierarchy();
    if (!host_) return;
    SceneTree& tree = host_->tree();
    tree.markOrderDirty();
    tree.noteReparented();
    if (was != activeInHierarchy_) {
        if (activeInHierarchy_) tree.objectActivated(*this);
        else tree.objectDeactivated(*this);
    }
}

const Object::Placement& Object::placement() const {
    if (!placementDirty_) return placement_;
    const Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1), localScale_);
    if (parent_) {
        // Bringing the parent up to date first clears the ancestors' flags before this one. The
        // scale is a plain product per axis, while the matrix also carries any skew from rotated,
        // unevenly scaled parents.
        const Placement& p = parent_->placement();
        placement_ = {p.matrix * local, p.rotation * localRotation_, p.scale * localScale_};
    } else {
        placement_ = {local, localRotation_, localScale_};
    }
    placementDirty_ = false;
    return placement_;
}

// However many moves happen between two reads, the number rises by one. It has a flag of its own
// because reading a position clears placementDirty_, which would hide the move from readers of the
// stamp.
std::uint64_t Object::placementStamp() const {
    if (stampDirty_) {
        // Called to clear the ancestors' flags; if one stayed set, its next move could stop early
        // in moved() and never reach this object.
        if (parent_) parent_->placementStamp();
        stampDirty_ = false;
        ++placementStamp_;
    }
    return placementStamp_;
}

void Object::markMoved() {
    placementDirty_ = stampDirty_ = true;
    for (auto& ch : children_)
        if (!ch->placementDirty_ || !ch->stampDirty_) ch->markMoved();
}

Mat4 Object::localToWorld() const { return placement().matrix; }

Vec3 Object::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->placement().matrix * glm::vec4(localPosition_, 1));
}

void Object::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? Vec3(glm::inverse(parent_->placement().matrix) * glm::vec4(p, 1)) : p;
    moved();
}

Quat Object::rotation() const { return parent_ ? placement().rotation : localRotation_; }

void Object::setRotation(const Quat& q) {
    // World rotation is parent * local, so local is inverse(parent) * world.
    localRotation_ = parent_ ? glm::inverse(parent_->placement().rotation) * q : q;
    moved();
}

Vec3 Object::lossyScale() const { return parent_ ? placement().scale : localScale_; }

Vec3 Object::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Object::up() const { return rotation() * Vec3(0, 1, 0); }
Vec3 Object::forward() const { return rotation() * Vec3(0, 0, 1); }

void Object::rotateSelf(const Vec3& axis, float degrees) {
    // Multiplying on the right turns about the object's own axis; on the left it would be the
    // parent's.
    localRotation_ = localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    moved();
}

void Object::attachComponent(std::shared_ptr<Component> c) {
    c->object_ = this;
    // Taken before the move below empties c.
    Component& added = *c;
    if (!c->type_ && host_) c->type_ = host_->componentType(typeid(added));
    components_.push_back(std::move(c));
    if (host_) host_->tree().componentAdded(*this, added);
}

Object* Object::createChild(std::string childName) {
    auto o = std::make_shared<Object>(std::move(childName));
    o->parent_ = this;
    o->setHostRecursive(host_);
    // Linked before activation, so the life calls find the child in the tree.
    children_.push_back(o);
    o->refreshActiveInHierarchy();
    if (host_) {
        host_->tree().markOrderDirty();
        if (o->activeInHierarchy_) host_->tree().objectActivated(*o);
    }
    return o.get();
}

void Object::addChild(std::shared_ptr<Object> child) {
    if (host_ || child->host_ || child->parent_)
        throw std::logic_error("addChild builds detached trees: '" + child->name + "' under '" + name + "'");
    child->parent_ = this;
    // The child may hold a placement cached while it was a root.
    child->markMoved();
    children_.push_back(std::move(child));
}

} // namespace wr
