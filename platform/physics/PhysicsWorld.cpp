/*
 * Moves bodies, pushes them out of static colliders and reports contacts, over raw pointers that
 * colliders and bodies add and remove themselves. A step works on entries_, shapes gathered after
 * integration and shifted with each push, so that pair finding sees the final positions. pairs_
 * outlives the step: comparing it with the new overlaps tells what began and what ended. Calls are
 * queued first and delivered last, because the components they reach may change the lists. Ray
 * casts read the registered colliders directly and need no step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneTree.h"

namespace wr {

namespace {

// Resolution passes per step: a push out of one box can press the body into another.
constexpr int kPushPasses = 3;

bool takesPart(const Collider& c) { return c.enabled() && c.object().activeInHierarchy(); }

bool isDynamic(const Rigidbody* b) { return b && !b->isKinematic; }

void translate(ColliderShape& s, const Vec3& d) {
    s.min += d;
    s.max += d;
    s.center += d;
}

} // namespace

// ---------------------------------------------------------------- registration

void PhysicsWorld::add(Collider& c) {
    // Adding twice keeps one entry and the first place in the order.
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
    c.body_ = findBody(c);
}

void PhysicsWorld::remove(Collider& c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.a == &c || p.b == &c; }),
                 pairs_.end());
    // Blanked rather than erased, because deliverCalls may be walking this list by index.
    for (Call& call : calls_)
        if (call.a == &c || call.b == &c) call.a = call.b = nullptr;
    c.body_ = nullptr;
}

void PhysicsWorld::add(Rigidbody& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
    // Distance covered while the body was off must not count as motion in its next step.
    b.hasLastPosition_ = false;
    // The new body may be nearer to a collider than the one it had.
    for (Collider* c : colliders_) c->body_ = findBody(*c);
}

void PhysicsWorld::remove(Rigidbody& b) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    // The body has left bodies_ by now, so the search ends at one further up or at null.
    for (Collider* c : colliders_)
        if (c->body_ == &b) c->body_ = findBody(*c);
}

// Walks from the collider's object to the root, so the nearest body wins; of two on one object,
// the first registered.
Rigidbody* PhysicsWorld::findBody(const Collider& c) const {
    if (bodies_.empty()) return nullptr;
    for (const Object* o = &c.object(); o; o = o->parent())
        for (Rigidbody* b : bodies_)
            if (&b->object() == o) return b;
    return nullptr;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::step(float dt) {
    integrate(dt);
    gatherEntries();
    resolveContacts();
    // Recorded after the pushes and before the calls, so a move made by a callback counts as
    // motion in the next step.
    for (Rigidbody* b : bodies_) {
        b->lastPosition_ = b->object().position();
        b->hasLastPosition_ = true;
    }
    findPairs();
    queueCalls();
    deliverCalls();
}

void PhysicsWorld::integrate(float dt) {
    for (Rigidbody* b : bodies_) {
        Object& o = b->object();
        const Vec3 start = o.position();
        // Starts with whatever moved the body since the last step; the integrated move is added
        // below.
        b->stepMotion_ = b->hasLastPosition_ ? start - b->lastPosition_ : Vec3(0);
        if (b->isKinematic || !o.activeInHierarchy()) {
            // Forces on a body that does not integrate are dropped, not saved up.
            b->pendingForce_ = Vec3(0);
            continue;
        }
        // Velocity changes first and the move uses the new value: from rest, gravity -9.81 and dt
        // 0.02 give -0.1962, then a move of -0.003924.
        Vec3 v = b->velocity;
        if (b->useGravity) v += gravity * dt;
        v += b->pendingForce_ / b->effectiveMass() * dt;
        b->pendingForce_ = Vec3(0);
        // The clamp stops strong drag from reversing the body: drag 60 at dt 0.02 would give a
        // factor of -0.2, so 0 is used.
        if (b->drag > 0) v *= std::max(0.0f, 1.0f - b->drag * dt);
        b->velocity = v;
        if (v != Vec3(0)) {
            o.setPosition(start + v * dt);
            b->stepMotion_ += v * dt;
        }
    }
}

void PhysicsWorld::gatherEntries() {
    entries_.clear();
    bodyEntries_.clear();
    // Bodies are found again as colliders and bodies come and go; re-parenting is caught here.
    const bool reparented = tree_.reparentings() != reparentingsSeen_;
    reparentingsSeen_ = tree_.reparentings();
    for (Collider* c : colliders_) {
        if (reparented) c->body_ = findBody(*c);
        if (!takesPart(*c)) continue;
        // Stores the index the entry is about to get, so this must come before the push_back.
        if (c->body_) bodyEntries_.push_back(entries_.size());
        entries_.push_back({c, c->body_, c->currentShape()});
    }
}

void PhysicsWorld::resolveContacts() {
    for (int pass = 0; pass < kPushPasses; ++pass) {
        bool pushed = false;
        for (std::size_t i : bodyEntries_) {
            Entry& e = entries_[i];
            // pushOut stands first in the || so that it runs even when an earlier body was already
            // pushed.
            if (isDynamic(e.body) && !e.collider->isTrigger) pushed = pushOut(e) || pushed;
        }
        if (!pushed) return;
    }
}

bool PhysicsWorld::pushOut(Entry& e) {
    Rigidbody& body = *e.body;
    bool pushed = false;
    for (const Entry& s : entries_) {
        if (s.body || s.collider->isTrigger || !boundsNear(e.shape, s.shape, 0)) continue;
        const ShapeContact c = penetration(e.shape, s.shape, body.stepMotion_);
        if (c.gap >= 0) continue;
        const Vec3 push = c.normal * -c.gap;
        // This also shifts e.shape, so the next static collider is tested against the moved body.
        moveBody(body, push);
        // Keeps shape minus motion at the place the step started from, which penetration uses to
        // choose the side to back out on.
        body.stepMotion_ += push;
        const float into = glm::dot(body.velocity, c.normal);
        // Removes only the part going in: velocity (3, -5, 0) on normal (0, 1, 0) has into = -5
        // and becomes (3, 0, 0).
        if (into < 0) body.velocity -= into * c.normal;
        pushed = true;
    }
    return pushed;
}

void PhysicsWorld::moveBody(Rigidbody& b, const Vec3& delta) {
    Object& o = b.object();
    o.setPosition(o.position() + delta);
    for (std::size_t i : bodyEntries_)
        if (entries_[i].body == &b) translate(entries_[i].shape, delta);
}

void PhysicsWorld::findPairs() {
    for (Pair& p : pairs_) p.seen = p.fresh = false;
    for (std::size_t i : bodyEntries_) {
        const Entry& a = entries_[i];
        for (std::size_t j = 0; j < entries_.size(); ++j) {
            const Entry& b = entries_[j];
            // Equal bodies include j == i. Static entries are never the outer one, so they are
            // accepted at any index.
            if (b.body == a.body || (b.body && j < i)) continue;  // body pairs are met once
            const bool trigger = a.collider->isTrigger || b.collider->isTrigger;
            if (!trigger && !isDynamic(a.body) && !isDynamic(b.body)) continue;
            const float margin = trigger ? 0.0f : contactTolerance;
            if (!boundsNear(a.shape, b.shape, margin)) continue;
            const ShapeContact c = measureContact(a.shape, b.shape);
            // Triggers need a real overlap, while a solid gap of 0.005 is still a contact at the
            // default tolerance.
            if (trigger ? c.gap >= 0 : c.gap > contactTolerance) continue;
            notePair(a.collider, b.collider, trigger, c.normal);
        }
    }
}

void PhysicsWorld::notePair(Collider* a, Collider* b, bool trigger, const Vec3& normal) {
    for (Pair& p : pairs_) {
        if (p.trigger != trigger) continue;
        // Either order matches, since registering again can swap the two. A known pair keeps its
        // first normal and is not fresh, so it causes no second begin or enter call.
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) {
            p.seen = true;
            return;
        }
    }
    pairs_.push_back({a, b, trigger, true, true, normal});
}

void PhysicsWorld::queueCalls() {
    calls_.clear();
    // Exits are queued ahead of all begins and enters; solid pairs that end are dropped silently.
    for (const Pair& p : pairs_)
        if (!p.seen && p.trigger) calls_.push_back({CallKind::TriggerExit, p.a, p.b, p.normal});
    for (const Pair& p : pairs_)
        if (p.fresh) calls_.push_back({p.trigger ? CallKind::TriggerEnter : CallKind::CollisionBegin, p.a, p.b, p.normal});
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.seen; }), pairs_.end());
}

void PhysicsWorld::deliverCalls() {
    // Calls may switch colliders off (remove() then clears their later calls) or add new ones.
    for (std::size_t k = 0; k < calls_.size(); ++k) {
        // A copy, because a callback can blank the queued call through remove() while the second
        // side is still to be told.
        const Call call = calls_[k];
        if (!call.a || !call.b) continue;
        // Keep both colliders alive through the calls, whatever the components do.
        const auto keepA = call.a->shared_from_this();
        const auto keepB = call.b->shared_from_this();
        callSide(*call.a, *call.b, call.kind, call.normal);
        // The stored normal points from b towards a, so b's side gets it reversed.
        callSide(*call.b, *call.a, call.kind, -call.normal);
    }
    calls_.clear();
}

void PhysicsWorld::callSide(Collider& self, Collider& other, CallKind kind, const Vec3& normal) {
    // A scene switched in an earlier call tears both sides down for good.
    if (self.life() == Component::Life::Destroyed || other.life() == Component::Life::Destroyed) return;
    targets_.clear();
    collectTargets(self.object());
    // Skipped when the body shares the collider's object, or its components would be called twice.
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->object() != &self.object())
        collectTargets(body->object());
    const Collision collision{&other, &other.object(), normal};
    // Walks a list of owning pointers, so components added or removed by a callback do not disturb
    // the loop.
    for (const auto& t : targets_) {
        if (other.life() == Component::Life::Destroyed) break;
        if (t->isDestroyed() || t->life() == Component::Life::Unborn || !t->isActiveAndEnabled()) continue;
        switch (kind) {
        case CallKind::TriggerEnter: t->onTriggerEnter(other); break;
        case CallKind::TriggerExit: t->onTriggerExit(other); break;
        case CallKind::CollisionBegin: t->onCollisionBegin(collision); break;
        }
    }
    targets_.clear();  // hold no component past its calls
}

void PhysicsWorld::collectTargets(Object& o) {
    for (const auto& c : o.components()) targets_.push_back(c);
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    // Written as negations so that NaN is refused as well.
    if (!(length > 0) || !(maxDistance >= 0)) return false;
    const Vec3 dir = direction / length;
    bool found = false;
    float nearest = maxDistance;
    for (Collider* c : colliders_) {
        if (c->isTrigger || !takesPart(*c)) continue;
        float distance = 0;
        Vec3 normal{0};
        // Passing the nearest hit so far as the limit shortens the ray with each hit; on a tie the
        // collider registered first is kept.
        if (!rayHitsShape(c->currentShape(), origin, dir, nearest, distance, normal)) continue;
        if (found && distance >= nearest) continue;
        found = true;
        nearest = distance;
        hit = {c, distance, origin + dir * distance, normal};
    }
    return found;
}

} // namespace wr
