/*
 * Drives a world one frame at a time: step updates the clock, then passes control through queued
 * callbacks, starts, physics, input, updates, routines and advancers to destruction and scene
 * switches. Component life is tracked by three pieces of state: life_ (Unborn, Created, Started,
 * Destroyed), enableDelivered_, which pairs onEnable with onDisable, and startQueued_. Tree
 * changes set orderDirty_, and frameOrder rebuilds the cached walk lists on the next request. Game
 * code called from a pass may change the tree, so many loops work on copies or moved-out lists and
 * check each component again before calling it. destroy only marks and queues; endOfFrame does the
 * removal.
 */
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/anim/AnimatorControllers.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClips.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/app/MainThreadQueue.h"
#include "platform/input/Input.h"
#include "platform/io/SceneLoader.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/services/CountingVibration.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UISystem.h"

namespace wr {

// One started coroutine and what it waits for. The handle does not own its frame, so whoever ends
// the routine must call destroy on it; an empty handle marks an entry that resumeRoutines may
// erase.
struct World::RoutineEntry {
    Component* owner = nullptr;
    Routine::Handle handle;
    double wakeTime = 0;
    // Frame of the last resume, or of the start; resumeRoutines passes the entry over until
    // frameCount is greater.
    long long startFrame = 0;
    bool waitFrame = false;
    // Set by stopRoutines; if the routine is running at that moment, runRoutine destroys its frame
    // once resume returns.
    bool cancelled = false;
    bool running = false;  // inside its resume (possibly starting other routines)
};

// Members are built in the order the class declares them, not in the order of this list. log_ must
// stay declared before resources_, and resources_ before the material, audio clip and animation
// libraries, since those take references to it here.
World::World(const ComponentRegistry& registry, std::filesystem::path assetsRoot)
    : registry_(registry),
      resources_(std::make_unique<Resources>(std::move(assetsRoot), registry, log_)),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      input_(std::make_unique<Input>(*this)),
      ui_(std::make_unique<UISystem>(*this)),
      tweens_(std::make_unique<Tweens>(*this)),
      materials_(std::make_unique<MaterialLibrary>(*resources_)),
      audioClips_(std::make_unique<AudioClips>(*resources_)),
      animations_(std::make_unique<AnimatorControllers>(*resources_)),
      app_(std::make_unique<Application>(&log_)),
      mainThread_(std::make_unique<MainThreadQueue>()),
      ownVibration_(std::make_unique<CountingVibration>()) {}

// Coroutine frames go first, while the components their locals may refer to still exist. Objects
// are then cut from the world, so one kept alive by an outside shared_ptr does not hold a pointer
// to a dead world.
World::~World() {
    // Tear down without life calls: the process or test is ending.
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
    routines_.clear();
    for (auto& r : roots_) r->setWorldRecursive(nullptr);
    roots_.clear();
}

// Needs setPrefs beforehand; without a store the program logs the error and terminates, as there
// is no fallback like the one vibration has.
PreferenceStore& World::prefs() {
    if (!prefs_) {
        log_.engineError("no preference store was set up for this world");
        std::terminate();
    }
    return *prefs_;
}

Vibration& World::vibration() { return vibration_ ? *vibration_ : *ownVibration_; }

// ---------------------------------------------------------------- frame

void World::step(float realDt) {
    time_.unscaledDeltaTime = realDt;
    // With timeScale 0 the scaled delta is 0: timed routine waits and the physics accumulator
    // stand still, while updates, frame waits and unscaledTime go on.
    time_.deltaTime = realDt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += realDt;
    ++time_.frameCount;

    mainThread_->drain();
    runPendingStarts();
    runPhysics();
    input_->beginFrame();
    ui_->dispatchPointer();
    dispatchUpdate();
    resumeRoutines();
    advance(time_.deltaTime);
    endOfFrame();
}

void World::runPendingStarts() {
    // Starts may activate further objects; those start on the next frame.
    auto pending = std::move(pendingStarts_);
    // A moved-from vector is only guaranteed to be valid, not empty, so it is cleared before
    // onStart calls queue new entries in it.
    pendingStarts_.clear();
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c) continue;
        // Cleared before the checks, so a component passed over here because it is disabled can be
        // queued again later.
        c->startQueued_ = false;
        if (c->life_ != Component::Life::Created || c->isDestroyed()) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again on its next enabling
        // Set before the call: if onStart disables and enables its own component, queueStart sees
        // Started and does not queue a second start.
        c->life_ = Component::Life::Started;
        c->onStart();
    }
}

// Turns variable frame time into fixed steps and carries the remainder over. With a step of 0.02,
// a frame of 0.05 s runs two steps and leaves about 0.01 for the next frame. The 1e-9 keeps
// rounding from delaying a step that is due.
void World::runPhysics() {
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    const float fixed = time_.fixedDeltaTime;
    while (physicsAccumulator_ + 1e-9 >= fixed && steps < time_.maxPhysicsStepsPerFrame) {
        // Asked for in every step, because calls made during the previous step may have changed
        // the tree.
        frameOrder();
        for (Component* c : fixedOrder_)
            if (c->life_ == Component::Life::Started && c->enabled_ && !c->destroyPending_ &&
                c->object_->activeInHierarchy())
                c->onFixedUpdate();
        physics_->step(fixed);
        physicsAccumulator_ -= fixed;
        ++steps;
    }
    // At the cap the backlog is dropped: with 8 steps of 0.02, a frame of 1 s simulates 0.16 s and
    // forgets the rest.
    if (steps == time_.maxPhysicsStepsPerFrame) physicsAccumulator_ = 0;  // do not spiral
}

// The conditions are tested just before each call, since an earlier onUpdate may have disabled,
// deactivated or destroyed a later component. One that is still only Created waits for its onStart
// in a coming frame.
void World::dispatchUpdate() {
    frameOrder();
    for (Component* c : updateOrder_)
        if (c->life_ == Component::Life::Started && c->enabled_ && !c->destroyPending_ &&
            c->object_->activeInHierarchy())
            c->onUpdate();
}

void World::advance(float dt) {
    // Advancers register and unregister as they are enabled; iterate a copy, and skip those that
    // left the list meanwhile (only searched for once one has left).
    advancing_ = advancers_;
    const std::uint64_t removals = advancerRemovals_;
    for (Component* c : advancing_) {
        if (advancerRemovals_ != removals &&
            std::find(advancers_.begin(), advancers_.end(), c) == advancers_.end())
            continue;
        if (!c->isDestroyed()) c->onAdvance(dt);
    }
    tweens_->advance(dt);
}

// The reference points at the cache itself, so its contents change at the next rebuild. Disabled
// components are included, because enabling does not mark the order dirty; callers check enabled_
// themselves.
const std::vector<Component*>& World::frameOrder() {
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

void World::collectOrder(Object& o) {
    // An inactive object cuts off its whole branch, as nothing below it can be active in the
    // hierarchy.
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components_) order_.push_back(c.get());
    for (auto& ch : o.children_) collectOrder(*ch);
}

// ---------------------------------------------------------------- life calls

void World::deliverActivation(Object& o) {
    // Safe to repeat on a partly activated tree: life_ and enableDelivered_ skip calls already
    // made, so an activation broken off midway is completed by the next one.
    if (!o.activeInHierarchy()) return;
    auto comps = o.components_;  // a call may add components
    for (auto& c : comps) {
        // An earlier component's call may have deactivated the object; the remaining ones then
        // stay as they are until it is activated again.
        if (!o.activeInHierarchy()) return;
        if (c->isDestroyed() || c->object_ != &o) continue;
        if (c->life_ == Component::Life::Unborn) {
            c->life_ = Component::Life::Created;
            c->onCreate();
        }
        // Everything is tested again because onCreate may have disabled or destroyed the component
        // or deactivated its object.
        if (c->enabled_ && !c->enableDelivered_ && o.activeInHierarchy() && !c->isDestroyed()) {
            // Set before the call, so a component that disables itself inside onEnable still gets
            // its matching onDisable.
            c->enableDelivered_ = true;
            c->onEnable();
            queueStart(*c);
        }
    }
    auto children = o.children_;
    for (auto& ch : children)
        if (ch->parent_ == &o && ch->activeSelf()) deliverActivation(*ch);
}

void World::deliverDeactivation(Object& o) {
    auto comps = o.components_;
    for (auto& c : comps) {
        // Routines stop even for a disabled component, since merely disabling one leaves its
        // routines running.
        stopRoutines(*c);
        if (c->enableDelivered_) {
            c->enableDelivered_ = false;
            c->onDisable();
        }
    }
    auto children = o.children_;
    for (auto& ch : children) deliverDeactivation(*ch);
}

// Queues only a component that is created but not started, and only once, however often it is
// switched off and on before the next frame. The queue holds Refs, which runPendingStarts tests
// before use.
void World::queueStart(Component& c) {
    if (c.life_ != Component::Life::Created || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(c.ref());
}

void World::onObjectActivated(Object& o) {
    orderDirty_ = true;
    deliverActivation(o);
}

void World::onObjectDeactivated(Object& o) {
    orderDirty_ = true;
    deliverDeactivation(o);
}

void World::onComponentAdded(Object& o, Component& c) {
    orderDirty_ = true;
    // On an inactive object the component stays Unborn, and deliverActivation makes its onCreate
    // call later.
    if (!o.activeInHierarchy()) return;
    c.life_ = Component::Life::Created;
    c.onCreate();
    if (c.enabled_ && o.activeInHierarchy() && !c.isDestroyed()) {
        c.enableDelivered_ = true;
        c.onEnable();
        queueStart(c);
    }
}

void World::onComponentEnabledChanged(Component& c, bool enabled) {
    // While the object is inactive or the component Unborn, the change needs no call:
    // deliverActivation reads enabled_ when the time comes.
    if (!c.object_->activeInHierarchy() || c.life_ == Component::Life::Unborn) return;
    if (enabled && !c.enableDelivered_) {
        c.enableDelivered_ = true;
        c.onEnable();
        queueStart(c);
    } else if (!enabled && c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.onDisable();
    }
}

void World::registerAdvancer(Component& c) {
    // A second registration is ignored, so a component advances once per frame.
    if (std::find(advancers_.begin(), advancers_.end(), &c) == advancers_.end()) advancers_.push_back(&c);
}

void World::unregisterAdvancer(Component& c) {
    const auto end = std::remove(advancers_.begin(), advancers_.end(), &c);
    if (end == advancers_.end()) return;
    advancers_.erase(end, advancers_.end());
    // Counts real removals only; advance compares this number to decide whether it must search the
    // list.
    ++advancerRemovals_;
}

// ---------------------------------------------------------------- objects

Object* World::createObject(std::string name) {
    auto o = std::make_shared<Object>(std::move(name));
    o->setWorldRecursive(this);
    roots_.push_back(o);
    o->refreshActiveInHierarchy();
    onObjectActivated(*o);
    return o.get();
}

// The copy is fully placed before its life calls run. The parent is linked before setPosition, so
// the world position is resolved against it, and the active state is refreshed before
// deliverActivation reads it. Returns null if cloning fails.
Object* World::instantiate(const Object& original, Object* parent, const std::optional<Vec3>& position) {
    RemapTable table;
    auto copy = cloneTree(original, table, log_);
    if (!copy) return nullptr;
    Object* raw = copy.get();
    copy->setWorldRecursive(this);
    if (parent) {
        copy->parent_ = parent;
        copy->markMoved();
        parent->children_.push_back(copy);
    } else {
        roots_.push_back(copy);
    }
    if (position) raw->setPosition(*position);
    raw->refreshActiveInHierarchy();
    onObjectActivated(*raw);
    return raw;
}

void World::destroy(Object& o) {
    if (o.destroyPending_) return;
    // The whole subtree is marked at once, so its components get no more updates this frame, but
    // only the top object is queued because destroyNow handles everything below it.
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

void World::destroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    destroyComponents_.push_back(c.ref());
}

void World::dontDestroyOnLoad(Object& o) {
    // The mark goes on the root, since switchTo looks at roots only; the whole tree around the
    // object therefore survives.
    Object* r = o.root();
    r->survivesLoad_ = true;
}

static Object* findTagIn(Object& o, std::string_view tag) {
    if (o.activeInHierarchy() && o.tag == tag) return &o;
    for (auto& ch : o.children()) if (auto* f = findTagIn(*ch, tag)) return f;
    return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
    for (auto& r : roots_) if (auto* f = findTagIn(*r, tag)) return f;
    return nullptr;
}

Object* World::find(std::string_view name) const {
    for (auto& r : roots_) {
        // Unlike findWithTag, a root matches here even when it is inactive.
        if (r->name == name) return r.get();
        if (auto* f = r->findDescendant(name)) return f;
    }
    return nullptr;
}

void World::endOfFrame() {
    // Destruction requested during destruction calls runs in the same pass.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queues are moved out first, so destroy calls made from onDisable or onDestroy append
        // to the members without disturbing the loops; the outer loop then picks them up.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps) if (Component* c = r.get()) destroyComponentNow(*c);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs) if (Object* o = r.get()) destroyNow(*o);
    }
    processPendingScene();
}

void World::destroyComponentNow(Component& c) {
    stopRoutines(c);
    unregisterAdvancer(c);
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.onDisable();
    }
    // A component that never had its onCreate gets no onDestroy either.
    if (c.life_ != Component::Life::Unborn) c.onDestroy();
    c.life_ = Component::Life::Destroyed;
    Object& o = *c.object_;
    auto keep = c.shared_from_this();  // alive until the end of this function
    auto& list = o.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
    orderDirty_ = true;
}

void World::destroyNow(Object& o) {
    // Holds the object through the function, since erasing it from its parent or from the roots
    // may release the last other owner.
    auto keep = o.shared_from_this();
    if (o.activeInHierarchy_) {
        // Cleared before the calls, so onDisable already sees the object as inactive.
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
    // Walking the list backwards puts children before parents and keeps siblings in order: for a
    // root with children A and B the stack yields root, B, A, so the calls go A, B, root.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        (*it)->activeInHierarchy_ = false;
        for (auto& c : (*it)->components_) {
            stopRoutines(*c);
            unregisterAdvancer(*c);
            if (c->life_ != Component::Life::Unborn) c->onDestroy();
            c->life_ = Component::Life::Destroyed;
        }
    }
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        sib.erase(std::remove_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == &o; }), sib.end());
        o.parent_ = nullptr;
        o.markMoved();
    } else {
        roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &o; }),
                     roots_.end());
    }
    o.setWorldRecursive(nullptr);
    orderDirty_ = true;
}

// ---------------------------------------------------------------- routines

void World::startRoutine(Component& owner, Routine routine) {
    auto e = std::make_unique<RoutineEntry>();
    e->owner = &owner;
    e->handle = routine.release();
    e->startFrame = time_.frameCount;
    if (!e->handle) return;
    // The coroutine frame was released from its Routine, so it must be destroyed here or it would
    // leak.
    if (!owner.isActiveAndEnabled() || owner.isDestroyed()) {
        e->handle.destroy();  // an inactive component cannot start a routine
        return;
    }
    // The entry lives on the heap, so this reference holds even if the routine starts others and
    // routines_ reallocates. The routine runs at once up to its first wait.
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    runRoutine(ref);
}

void World::runRoutine(RoutineEntry& e) {
    // While this is set, stopRoutines only marks the entry, because destroying a coroutine that is
    // not suspended is undefined behaviour.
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
    // Wake time is in scaled game time: a wait of 0.5 s begun at 10.0 is due at 10.5, which takes
    // one real second at timeScale 0.5.
    e.wakeTime = time_.time + (e.waitFrame ? 0.0 : p.seconds);
}

void World::stopRoutines(const Component& owner) {
    for (auto& e : routines_) {
        if (e->owner != &owner || !e->handle) continue;
        e->cancelled = true;
        if (!e->running) {
            e->handle.destroy();
            e->handle = {};
        }
    }
}

void World::resumeRoutines() {
    // The count is fixed first, so routines started during the pass, which have already run to
    // their first wait, are not visited again. Finished entries are erased only after the loop,
    // keeping the indexes steady.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (!e.handle || e.cancelled) continue;
        if (time_.frameCount <= e.startFrame) continue;  // every wait lasts at least one frame
        if (!e.waitFrame && time_.time + 1e-9 < e.wakeTime) continue;
        runRoutine(e);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->handle; }),
                    routines_.end());
}

std::size_t World::routineCount() const {
    std::size_t n = 0;
    // Leaves out finished and cancelled entries that have not been erased yet.
    for (auto& e : routines_) if (e->handle && !e->cancelled) ++n;
    return n;
}

// ---------------------------------------------------------------- scenes

std::shared_ptr<LoadedScene> World::readScene(const std::string& name) {
    // Returns null both when no path is found for the name and when loading throws LoadError, so
    // callers can keep the current scene.
    auto path = resources_->scenePath(name);
    if (!path) return nullptr;
    try {
        return std::make_shared<LoadedScene>(loadSceneFile(*path, registry_, *resources_));
    } catch (const LoadError& e) {
        log_.engineError(e.what());
        return nullptr;
    }
}

bool World::loadSceneNow(const std::string& name) {
    auto scene = readScene(name);
    if (!scene) return false;
    // Set before the switch, so life calls of both the outgoing and the incoming objects already
    // see the new name.
    activeScene_ = name;
    switchTo(*scene);
    return true;
}

// Only the last name asked for in a frame is kept.
void World::loadScene(const std::string& name) { pendingScene_ = name; }

std::shared_ptr<AsyncLoad> World::loadSceneAsync(const std::string& name) {
    pendingAsync_ = std::make_shared<AsyncLoad>();
    pendingAsync_->scene = name;
    return pendingAsync_;
}

void World::processPendingScene() {
    if (pendingScene_) {
        std::string name = *pendingScene_;
        // Cleared before the switch, so a load requested by the new scene's life calls is kept for
        // the end of the next frame. A plain load also takes precedence over a background one and
        // drops it.
        pendingScene_.reset();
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
            // A failed load reports isDone as well, with progress still 0, so code waiting on
            // isDone must also look at failed.
            op->failed = true;
            op->isDone = true;
            pendingAsync_.reset();
            return;
        }
        op->progress = 0.9f;
        op->stage = 1;
        return;
    }
    // Released before switchTo, as life calls may start another background load that a later reset
    // would discard.
    pendingAsync_.reset();
    activeScene_ = op->scene;
    switchTo(*op->loaded);
    op->loaded.reset();
    op->progress = 1.0f;
    op->isDone = true;
}

void World::switchTo(LoadedScene& scene) {
    // Everything that does not survive goes, with its life calls, before the new scene arrives.
    std::vector<std::shared_ptr<Object>> old = roots_;
    for (auto& r : old)
        if (!r->survivesLoad_) destroyNow(*r);
    destroyObjects_.clear();
    destroyComponents_.clear();
    sceneSettings_ = scene.settings;
    for (auto& r : scene.roots) {
        r->setWorldRecursive(this);
        roots_.push_back(r);
    }
    // All new roots are attached and their active state refreshed before the first life call, so
    // an onCreate in the first root can already find objects in the last.
    for (auto& r : scene.roots) r->refreshActiveInHierarchy();
    orderDirty_ = true;
    for (auto& r : scene.roots) deliverActivation(*r);
    scene.roots.clear();
}

} // namespace wr
