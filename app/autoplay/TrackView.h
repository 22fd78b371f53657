#pragma once
// What the bot sees of the track: the things on it that can still act on the runner, each with
// its kind and the world bounds of its collider. Only objects that are switched on count, so a
// letter already taken, a hurdle already hit and a segment not laid yet are not seen.
#include <vector>

#include "platform/scene/Math.h"

namespace wr {

class World;

struct SeenThing {
    enum class Kind { Letter, Pickup, Hurdle, Blocker, JumpPad, BoostRamp, LeftWall, RightWall };
    Kind kind = Kind::Hurdle;
    Vec3 min{0, 0, 0}, max{0, 0, 0};
    float centreX() const { return (min.x + max.x) / 2; }
    float centreZ() const { return (min.z + max.z) / 2; }
};

class TrackView {
public:
    // The things whose bounds reach into [fromZ, toZ] along the track.
    static std::vector<SeenThing> look(World& world, float fromZ, float toZ);
};

} // namespace wr
