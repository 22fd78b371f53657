/*
 * Runs a live object tree: it delivers life calls as objects and components enter, change and
 * leave, and drives the frame passes over them. A component is created, then enabled, and its
 * start waits in a queue for runPendingStarts; the update passes reach only started components.
 * They share order lists that are rebuilt once orderDirty_ is set. Destroy requests mark their
 * targets at once, but the removal waits for destroyPending. Routines run to their first wait when
 * started and are continued by resumeRoutines.
 */
#include "platform/scene/SceneTree.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"

namespace wr {

// Owns one coroutine frame. An empty handle means the routine is over and the entry waits to be
// erased by resumeRoutines.
struct SceneTree::RoutineEntry {
    Component* owner = nullptr;
    Routine::Handle handle;
    double wakeTime = 0;
    // The frame in which the routine was started or last suspended.
    long long startFrame = 0;
    bool waitFrame = false;
    // Set by stopRoutines; if the routine is running at that moment, runRoutine destroys it once
    // the resume returns.
    bool cancelled = false;
    bool running = false;  // inside its resume (possibly starting other routines)
};

SceneTree::SceneTree(Host& host, const Time& time) : host_(host), time_(time) {}

SceneTree::~SceneTree() { tearDown(); }

void SceneTree::tearDown() {
    // No life calls: the process or test is ending.
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
    routines_.clear();
    // An object may outlive the tree through a pointer held elsewhere; without a host its setters
    // no longer call into the tree.
    for (auto& r : roots_) r->setHostRecursive(nullptr);
    roots_.clear();
    order_.clear();
    updateOrder_.clear();
    fixedOrder_.clear();
    advancers_.clear();
    orderDirty_ = true;
}

// ---------------------------------------------------------------- frame passes

void SceneTree::runPendingStarts() {
    // Starts may activate further objects; those start on the next frame.
    auto pending = std::move(pendingStarts_);
    // A moved-from vector has no guaranteed content, so it is emptied before new starts are
    // queued.
    pendingStarts_.clear();
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c) continue;
        // Cleared before the checks, so that a component skipped here for being disabled can be
        // queued again.
        c->startQueued_ = false;
        if (c->life_ != Component::Life::Created || c->isDestroyed()) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again on its next enabling
        // Set before the call: if onStart disables and enables the component, queueStart sees it
        // is no longer Created and does not queue it twice.
        c->life_ = Component::Life::Started;
        c->onStart();
    }
}

void SceneTree::fixedUpdate() {
    frameOrder();
    for (Component* c : fixedOrder_)
        if (c->life_ == Component::Life::Started && c->enabled_ && !c->destroyPending_ &&
            c->object_->activeInHierarchy())
            c->onFixedUpdate();
}

void SceneTree::update() {
    frameOrder();
    // The flags are tested for each component because an earlier onUpdate in the same pass may
    // have disabled, destroyed or deactivated it.
    for (Component* c : updateOrder_)
        if (c->life_ == Component::Life::Started && c->enabled_ && !c->destroyPending_ &&
            c->object_->activeInHierarchy())
            c->onUpdate();
}

void SceneTree::advance(float dt) {
    // Advancers register and unregister as they are enabled; iterate a copy, and skip those that
    // left the list meanwhile (only searched for once one has left).
    advancing_ = advancers_;
    const std::uint64_t removals = advancerRemovals_;
    // Advancers registered during the pass are not in the copy and wait for the next one. The
    // search compares pointers only, so an entry that was removed is never dereferenced.
    for (Component* c : advancing_) {
        if (advancerRemovals_ != removals &&
            std::find(advancers_.begin(), advancers_.end(), c) == advancers_.end())
            continue;
        if (!c->isDestroyed()) c->onAdvance(dt);
    }
}

const std::vector<Component*>& SceneTree::frameOrder() {
    // Holds the components of active objects, enabled or not. Enabling or disabling therefore
    // needs no rebuild, and the passes test enabled_ themselves.
    if (orderDirty_) {
        order_.clear();
        for (auto& r : roots_) collectOrder(*r);
        updateOrder_.clear();
        fixedOrder_.clear();
        for (Component* c : order_) {
            if (c->hasUpdate_) updateOrder_.push_back(c);
            if (c->hasFixedUpdate_) fixedOrder_.push_back(c);
        }
        orderDirty_ = false;
    }
    return order_;
}

// Parents come before children and siblings keep their order: root A with child B, then root C,
// gives A, B, C. An inactive object cuts off its whole subtree.
void SceneTree::collectOrder(Object& o) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components_) order_.push_back(c.get());
    for (auto& ch : o.children_) collectOrder(*ch);
}

// ---------------------------------------------------------------- life calls

void SceneTree::deliverActivation(Object& o) {
    if (!o.activeInHierarchy()) return;
    // Components added meanwhile are missing from this copy, but componentAdded makes their calls.
    auto comps = o.components_;  // a call may add components
    for (auto& c : comps) {
        // An earlier call may have deactivated the object, and the matching disable calls have
        // then been made already.
        if (!o.activeInHierarchy()) return;
        if (c->isDestroyed() || c->object_ != &o) continue;
        if (c->life_ == Component::Life::Unborn) {
            // State is set before each call, so an activation nested inside the call does not
            // deliver it a second time.
            c->life_ = Component::Life::Created;
            c->onCreate();
        }
        // Tested after onCreate, which may have disabled or destroyed the component or deactivated
        // the object.
        if (c->enabled_ && !c->enableDelivered_ && o.activeInHierarchy() && !c->isDestroyed()) {
            c->enableDelivered_ = true;
            c->onEnable();
            queueStart(*c);
        }
    }
    // Copied because life calls may add, move or remove children; one that has moved to another
    // parent is skipped below. A child switched off itself stays untouched until it is activated.
    auto children = o.children_;
    for (auto& ch : children)
        if (ch->parent_ == &o && ch->activeSelf()) deliverActivation(*ch);
}

// Goes by enableDelivered_ and not by the active flags, which may already be false here. Each
// delivered onEnable is thus paired with one onDisable, and walking into inactive children does no
// harm.
void SceneTree::deliverDeactivation(Object& o) {
    auto comps = o.components_;
    for (auto& c : comps) {
        stopRoutines(*c);
        if (c->enableDelivered_) {
            c->enableDelivered_ = false;
            c->onDisable();
        }
    }
    auto children = o.children_;
    for (auto& ch : children) deliverDeactivation(*ch);
}

// startQueued_ keeps a component that is disabled and enabled again before the next start pass
// from being queued twice. Once started, it is no longer Created and is not queued again.
void SceneTree::queueStart(Component& c) {
    if (c.life_ != Component::Life::Created || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(c.ref());
}

// The active flags must be refreshed before this is called, as deliverActivation returns at once
// for an object not active in the hierarchy.
void SceneTree::objectActivated(Object& o) {
    orderDirty_ = true;
    deliverActivation(o);
}

void SceneTree::objectDeactivated(Object& o) {
    orderDirty_ = true;
    deliverDeactivation(o);
}

void SceneTree::componentAdded(Object& o, Component& c) {
    orderDirty_ = true;
    // On an inactive object the component stays Unborn, and deliverActivation creates it later.
    if (!o.activeInHierarchy()) return;
    c.life_ = Component::Life::Created;
    c.onCreate();
    if (c.enabled_ && o.activeInHierarchy() && !c.isDestroyed()) {
        c.enableDelivered_ = true;
        c.onEnable();
        queueStart(c);
    }
}

void SceneTree::componentEnabledChanged(Component& c, bool enabled) {
    // An Unborn component can be enabled by a sibling's onCreate during activation; the walk in
    // deliverActivation then reaches it and makes both calls in the right order.
    if (!c.object_->activeInHierarchy() || c.life_ == Component::Life::Unborn) return;
    if (enabled && !c.enableDelivered_) {
        c.enableDelivered_ = true;
        c.onEnable();
        queueStart(c);
    } else if (!enabled && c.enableDelivered_) {
        // Unlike deliverDeactivation, this branch does not stop the component's routines.
        c.enableDelivered_ = false;
        c.onDisable();
    }
}

void SceneTree::registerAdvancer(Component& c) {
    if (std::find(advancers_.begin(), advancers_.end(), &c) == advancers_.end()) advancers_.push_back(&c);
}

void SceneTree::unregisterAdvancer(Component& c) {
    const auto end = std::remove(advancers_.begin(), advancers_.end(), &c);
    // The counter moves only on a real removal. Destruction calls this for components that never
    // registered too, and counting those would make advance search for nothing.
    if (end == advancers_.end()) return;
    advancers_.erase(end, advancers_.end());
    ++advancerRemovals_;
}

// ---------------------------------------------------------------- objects

Object* SceneTree::createObject(std::string name) {
    auto o = std::make_shared<Object>(std::move(name));
    // The host comes first because a root's active flag is derived from it, and the object joins
    // roots_ before its life calls so that they can find it.
    o->setHostRecursive(&host_);
    roots_.push_back(o);
    o->refreshActiveInHierarchy();
    objectActivated(*o);
    return o.get();
}

Object* SceneTree::adopt(std::shared_ptr<Object> tree, Object* parent, const std::optional<Vec3>& position) {
    Object* raw = tree.get();
    tree->setHostRecursive(&host_);
    if (parent) {
        tree->parent_ = parent;
        // A placement cached while the tree was detached does not include the new parent.
        tree->markMoved();
        parent->children_.push_back(std::move(tree));
    } else {
        roots_.push_back(std::move(tree));
    }
    // This is a world position, so the parent link must be in place, and it is set before
    // activation so that onCreate already sees it.
    if (position) raw->setPosition(*position);
    raw->refreshActiveInHierarchy();
    objectActivated(*raw);
    return raw;
}

void SceneTree::adoptScene(std::vector<std::shared_ptr<Object>>& sceneRoots) {
    for (auto& r : sceneRoots) {
        r->setHostRecursive(&host_);
        roots_.push_back(r);
    }
    // All roots are linked and flagged before the first life call, so a call in the first root can
    // find objects in the last. If it activates a later root itself, the life state keeps that
    // root's calls from being repeated.
    for (auto& r : sceneRoots) r->refreshActiveInHierarchy();
    orderDirty_ = true;
    for (auto& r : sceneRoots) deliverActivation(*r);
    sceneRoots.clear();
}

void SceneTree::clearForSceneSwitch() {
    // Everything that does not survive goes, with its life calls, before the new scene arrives.
    std::vector<std::shared_ptr<Object>> old = roots_;
    // Walks a copy, as destroyNow erases from roots_. Only the root's flag counts, so a tree stays
    // or goes as a whole.
    for (auto& r : old)
        if (!r->survivesLoad_) destroyNow(*r);
    destroyObjects_.clear();
    destroyComponents_.clear();
}

// This may drop the last owning pointer; setParent and destroyNow hold one of their own across the
// call.
void SceneTree::removeRoot(const Object& o) {
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &o; }), roots_.end());
}

// Marks the whole subtree now, so isDestroyed() holds for the rest of the frame, but queues only
// the top object because destroyNow takes its descendants along.
void SceneTree::destroy(Object& o) {
    if (o.destroyPending_) return;
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* cur = stack.back();
        stack.pop_back();
        cur->destroyPending_ = true;
        for (auto& c : cur->components_) c->destroyPending_ = true;
        for (auto& ch : cur->children_) stack.push_back(ch.get());
    }
    destroyObjects_.push_back(o.ref());
}

void SceneTree::destroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    destroyComponents_.push_back(c.ref());
}

// The flag goes on the root, the only place clearForSceneSwitch looks, so marking a child keeps
// its entire tree.
void SceneTree::dontDestroyOnLoad(Object& o) { o.root()->survivesLoad_ = true; }

namespace {

// Matches active objects only, whereas find by name also returns inactive ones.
Object* findTagIn(Object& o, std::string_view tag) {
    if (o.activeInHierarchy() && o.tag == tag) return &o;
    for (auto& ch : o.children()) if (auto* f = findTagIn(*ch, tag)) return f;
    return nullptr;
}

} // namespace

Object* SceneTree::findWithTag(std::string_view tag) const {
    for (auto& r : roots_) if (auto* f = findTagIn(*r, tag)) return f;
    return nullptr;
}

Object* SceneTree::find(std::string_view name) const {
    for (auto& r : roots_) {
        if (r->name == name) return r.get();
        if (auto* f = r->findDescendant(name)) return f;
    }
    return nullptr;
}

void SceneTree::destroyPending() {
    // Destruction requested during destruction calls runs in the same pass.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The list is taken out first because the calls below may append new requests to the
        // member. Targets that are already gone read as null.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps) if (Component* c = r.get()) destroyComponentNow(*c);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs) if (Object* o = r.get()) destroyNow(*o);
    }
}

void SceneTree::destroyComponentNow(Component& c) {
    stopRoutines(c);
    unregisterAdvancer(c);
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.onDisable();
    }
    // A component that was never created gets no onDestroy, which keeps the two calls paired.
    if (c.life_ != Component::Life::Unborn) c.onDestroy();
    c.life_ = Component::Life::Destroyed;
    Object& o = *c.object_;
    // The erase below may drop the last owning pointer while c is still in use.
    auto keep = c.shared_from_this();  // alive until the end of this function
    auto& list = o.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
    orderDirty_ = true;
}

void SceneTree::destroyNow(Object& o) {
    auto keep = o.shared_from_this();
    if (o.activeInHierarchy_) {
        // Only the top flag is cleared here; deliverDeactivation covers the subtree without
        // needing the others.
        o.activeInHierarchy_ = false;
        deliverDeactivation(o);
    }
    // onDestroy for every created component, children first.
    std::vector<Object*> stack{&o};
    std::vector<Object*> all;
    while (!stack.empty()) {
        Object* cur = stack.back();
        stack.pop_back();
        all.push_back(cur);
        for (auto& ch : cur->children_) stack.push_back(ch.get());
    }
    // Reading the list backwards puts children before parents and keeps siblings in order: A with
    // children B and C is collected as A, C, B and destroyed as B, C, A.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        (*it)->activeInHierarchy_ = false;
        for (auto& c : (*it)->components_) {
            stopRoutines(*c);
            // The advancer list holds raw pointers, so the entry must go before the component can.
            unregisterAdvancer(*c);
            if (c->life_ != Component::Life::Unborn) c->onDestroy();
            c->life_ = Component::Life::Destroyed;
        }
    }
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        sib.erase(std::remove_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == &o; }), sib.end());
        // Someone may still hold the object; from here on it is a detached root whose world
        // placement equals its local one.
        o.parent_ = nullptr;
        o.markMoved();
    } else {
        removeRoot(o);
    }
    o.setHostRecursive(nullptr);
    orderDirty_ = true;
}

// ---------------------------------------------------------------- routines

void SceneTree::startRoutine(Component& owner, Routine routine) {
    auto e = std::make_unique<RoutineEntry>();
    e->owner = &owner;
    // Takes the frame over from routine, whose destructor would otherwise destroy it on return.
    e->handle = routine.release();
    e->startFrame = time_.frameCount;
    if (!e->handle) return;
    if (!owner.isActiveAndEnabled() || owner.isDestroyed()) {
        e->handle.destroy();  // an inactive component cannot start a routine
        return;
    }
    // The entry lives on the heap, so this reference stays valid even if the routine starts others
    // and routines_ reallocates.
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    runRoutine(ref);
}

void SceneTree::runRoutine(RoutineEntry& e) {
    // A coroutine must not be destroyed while it executes, so stopRoutines only marks a running
    // one as cancelled.
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.cancelled || e.handle.done()) {
        e.handle.destroy();
        e.handle = {};
        return;
    }
    auto& p = e.handle.promise();
    e.startFrame = time_.frameCount;
    e.waitFrame = p.wait == Routine::promise_type::Wait::Frame;
    // A wait of 0.5 seconds begun at time 2.0 gives a wake time of 2.5.
    e.wakeTime = time_.time + (e.waitFrame ? 0.0 : p.seconds);
}

void SceneTree::stopRoutines(const Component& owner) {
    for (auto& e : routines_) {
        if (e->owner != &owner || !e->handle) continue;
        e->cancelled = true;
        if (!e->running) {
            e->handle.destroy();
            // The entry itself stays in the vector, because resumeRoutines may be walking it by
            // index.
            e->handle = {};
        }
    }
}

void SceneTree::resumeRoutines() {
    // Routines started during the pass lie beyond n and are not visited. Indices are used because
    // a push_back may invalidate iterators.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (!e.handle || e.cancelled) continue;
        // Suspended in frame 10, a routine resumes in frame 11 at the earliest, even after a wait
        // of 0 seconds.
        if (time_.frameCount <= e.startFrame) continue;  // every wait lasts at least one frame
        // The tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999 in double,
        // which still ends a wait until 1.0.
        if (!e.waitFrame && time_.time + 1e-9 < e.wakeTime) continue;
        runRoutine(e);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->handle; }),
                    routines_.end());
}

std::size_t SceneTree::routineCount() const {
    std::size_t n = 0;
    // A routine cancelled during its own resume still has a handle, so the flag is tested as well.
    for (auto& e : routines_) if (e->handle && !e->cancelled) ++n;
    return n;
}

} // namespace wr
