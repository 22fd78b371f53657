#pragma once
// Rigid bodies, box and sphere colliders, contacts, triggers and ray casts.
//
// One step: bodies integrate (gravity, the forces added since the last step, drag), dynamic bodies
// are pushed out of static solid colliders and lose the velocity into them, then touching and
// overlapping pairs are compared with the previous step and the calls go out:
// - collision begins, once when two solid colliders start touching (within contactTolerance, so a
//   body resting on the ground keeps its contact), to both sides, with at least one side a
//   dynamic body. Two bodies report their contact but are not pushed apart; a kinematic body has
//   no solid contacts with static colliders.
// - trigger entered / trigger left when a collider and a trigger (either may be the trigger)
//   start or stop overlapping and at least one of them belongs to a rigid body, kinematic or not.
// A side's calls go to the enabled components of the collider's object, and also to those of its
// rigid body's object when that is another object (a compound body). Components that are switched
// off or whose object went inactive during earlier calls are skipped.
//
// A collider that is switched off, destroyed or deactivated leaves at once: its pairs are dropped
// without a trigger-left call, calls of this step not yet made for it are not made, and switching
// it on again inside a trigger enters it anew. Bodies and colliders are visited in registration
// order, so runs repeat exactly. Colliders of one body never meet each other.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/Collision.h"

namespace wr {

class SceneTree;
class Collider;
class Component;
class Object;
class Rigidbody;

class PhysicsWorld {
public:
    // `tree`: the live tree whose colliders and bodies take part (its re-parentings are watched).
    explicit PhysicsWorld(const SceneTree& tree) : tree_(tree) {}
    // One fixed step: integrate bodies, resolve solid contacts, deliver contact and trigger calls.
    void step(float dt);
    // The nearest solid (non-trigger) collider hit within maxDistance; triggers are never hit.
    // A ray that starts inside a collider does not hit that collider (the character's own probes
    // start inside its collider). On a miss `hit` is reset.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const;

    Vec3 gravity{0, -9.81f, 0};
    // Solid colliders this close still count as touching.
    float contactTolerance = 0.01f;

    // Called by colliders and bodies as they are enabled and disabled.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }

private:
    struct Entry {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        ColliderShape shape;
    };
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        bool seen = false;
        bool fresh = false;
        Vec3 normal{0, 1, 0};  // from b towards a
    };
    enum class CallKind { TriggerEnter, TriggerExit, CollisionBegin };
    struct Call {
        CallKind kind = CallKind::TriggerEnter;
        Collider* a = nullptr;
        Collider* b = nullptr;
        Vec3 normal{0, 1, 0};
    };

    void integrate(float dt);
    void gatherEntries();
    void resolveContacts();
    bool pushOut(Entry& bodyEntry);
    void moveBody(Rigidbody& b, const Vec3& delta);
    void findPairs();
    void notePair(Collider* a, Collider* b, bool trigger, const Vec3& normal);
    void queueCalls();
    void deliverCalls();
    void callSide(Collider& self, Collider& other, CallKind kind, const Vec3& normal);
    void collectTargets(Object& o);
    Rigidbody* findBody(const Collider& c) const;

    const SceneTree& tree_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // Working lists of a step, kept to reuse their storage.
    std::vector<Entry> entries_;
    std::vector<std::size_t> bodyEntries_;
    std::vector<Pair> pairs_;  // touching solid pairs and overlapping trigger pairs
    std::vector<Call> calls_;
    std::vector<std::shared_ptr<Component>> targets_;
    std::uint64_t reparentingsSeen_ = 0;  // colliders' bodies were found after this many re-parentings
};

} // namespace wr
