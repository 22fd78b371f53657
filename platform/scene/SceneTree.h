#pragma once
// The live tree of a world and its life rules: root objects, the frame order, pending starts,
// routines, advancers and end-of-frame destruction. The world's frame (World::step) runs its
// passes in the frame's order; Object and Component call it as the tree changes.
//
// Life of a component: onCreate once, the first time its object is active in the hierarchy;
// onEnable after it and on every later activation or enabling; onStart once at the start of the
// next frame after it became active and enabled; onDisable on deactivation; onDestroy at the end
// of the frame in which it (or its object) was destroyed. Within a batch (a scene, a copy, an
// activation) calls run in file order: objects depth-first, components in their order. A
// destroyed component gets no further calls.
//
// Frame order is objects depth-first, components in their order on the object; it is cached and
// rebuilt only when the tree changes. The frame and physics passes walk only the components whose
// class has its own onUpdate / onFixedUpdate.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace wr {

class Component;
class Host;
class Object;
struct Time;

class SceneTree {
public:
    SceneTree(Host& host, const Time& time);
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Host& host() const { return host_; }

    // --- the tree ---
    // A new root object, live at once.
    Object* createObject(std::string name);
    const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }
    // Makes a detached tree live: as the last child of `parent` (keeping its local placement) or
    // as a root; with `position` placed there in world space. Its life calls run at once.
    Object* adopt(std::shared_ptr<Object> tree, Object* parent, const std::optional<Vec3>& position);
    // Makes a scene's detached roots live, in file order, and empties the list.
    void adoptScene(std::vector<std::shared_ptr<Object>>& sceneRoots);
    // Destroys at once, with their life calls, every root not marked to survive scene loads, and
    // drops the destruction still pending (it belonged to the old scene).
    void clearForSceneSwitch();
    // Detaches everything without life calls (the world is going away).
    void tearDown();
    // Destruction takes effect at the end of the frame.
    void destroy(Object& o);
    void destroy(Component& c);
    void dontDestroyOnLoad(Object& o);
    Object* findWithTag(std::string_view tag) const;
    Object* find(std::string_view name) const;  // first object of that name, depth-first
    // How many objects of this tree were given another parent so far (caches of parentage use it).
    std::uint64_t reparentings() const { return reparentings_; }

    // --- the frame's passes, in the order World::step calls them ---
    void runPendingStarts();
    void fixedUpdate();  // onFixedUpdate of every live, started, enabled component that has one
    void update();       // onUpdate likewise
    void resumeRoutines();
    void advance(float dt);  // advancers (animators, particles, audio sources)
    void destroyPending();   // end-of-frame destruction, including destruction asked meanwhile

    // Every live component in frame order (objects depth-first, components in order).
    const std::vector<Component*>& frameOrder();

    // --- routines and advancers ---
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);
    std::size_t routineCount() const;
    void registerAdvancer(Component& c);
    void unregisterAdvancer(Component& c);

private:
    friend class Object;
    friend class Component;
    struct RoutineEntry;

    // Called by Object and Component as the tree changes.
    void objectActivated(Object& o);
    void objectDeactivated(Object& o);
    void componentAdded(Object& o, Component& c);
    void componentEnabledChanged(Component& c, bool enabled);
    void markOrderDirty() { orderDirty_ = true; }
    void noteReparented() { ++reparentings_; }
    void removeRoot(const Object& o);
    void addRoot(std::shared_ptr<Object> o) { roots_.push_back(std::move(o)); }

    void deliverActivation(Object& o);
    void deliverDeactivation(Object& o);
    void queueStart(Component& c);
    void destroyNow(Object& o);
    void destroyComponentNow(Component& c);
    void runRoutine(RoutineEntry& e);
    void collectOrder(Object& o);

    Host& host_;
    const Time& time_;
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
    std::uint64_t reparentings_ = 0;
};

} // namespace wr
