/*
 * Walks the world's object trees depth first and turns each active object of a known kind with an
 * enabled collider into a SeenThing, in visiting order.
 */
#include "app/autoplay/TrackView.h"

#include <optional>

#include "core/Constants.h"
#include "platform/physics/Collider.h"
#include "platform/world/World.h"
#include "runner/Bouncer.h"
#include "runner/Hurdle.h"
#include "runner/Pickups.h"
#include "spelling/LetterPick.h"

namespace wr {

namespace {

const Collider* liveCollider(const Object& o) {
    // The first enabled collider in component order gives the bounds; with none, lookAt adds
    // nothing for the object.
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<const Collider*>(c.get()); col && col->enabled()) return col;
    return nullptr;
}

// The order of the tests decides when several match: an object with both LetterPick and Pickups
// counts as a Letter.
std::optional<SeenThing::Kind> kindOf(const Object& o) {
    using Kind = SeenThing::Kind;
    if (o.getComponent<LetterPick>()) return Kind::Letter;
    if (o.getComponent<Hurdle>()) return Kind::Hurdle;
    if (o.tag == Constants::BlockerTag) return Kind::Blocker;
    if (o.tag == Constants::LeftBoundaryTag) return Kind::LeftWall;
    if (o.tag == Constants::RightBoundaryTag) return Kind::RightWall;
    if (o.getComponent<Pickups>()) return Kind::Pickup;
    if (const auto* pad = o.getComponent<Bouncer>()) {
        if (pad->ForceDirection == Dir::Up) return Kind::JumpPad;
        if (pad->ForceDirection == Dir::Forward) return Kind::BoostRamp;
    }
    return std::nullopt;
}

void lookAt(const Object& o, float fromZ, float toZ, std::vector<SeenThing>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto kind = kindOf(o)) {
        if (const Collider* c = liveCollider(o)) {
            SeenThing t;
            t.kind = *kind;
            c->worldBounds(t.min, t.max);
            // Touching the range is enough: for 10 to 36, a wall spanning 0 to 10 is kept.
            if (t.max.z >= fromZ && t.min.z <= toZ) out.push_back(t);
        }
    }
    // Children are visited even when their parent was not added, since they are judged by their
    // own colliders.
    for (const auto& child : o.children()) lookAt(*child, fromZ, toZ, out);
}

} // namespace

std::vector<SeenThing> TrackView::look(World& world, float fromZ, float toZ) {
    std::vector<SeenThing> seen;
    for (const auto& root : world.roots()) lookAt(*root, fromZ, toZ, seen);
    return seen;
}

} // namespace wr
