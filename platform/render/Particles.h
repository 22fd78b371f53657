#pragma once
// The particles of a playing burst at its current time, for the renderer. Each particle is a pure
// function of the system's seed, its time since play and its settings, so nothing is kept per
// particle and the same seed and time always give the same picture.
//
// All particles leave the object's position at play time and live until `duration`. Sphere: in
// every direction at 0.5 to 1 times startSpeed. Cone: within 30 degrees of the object's up axis.
// Fountain: within 12 degrees of up, launched one after another over the first 40 % of the
// duration. Gravity pulls along the world's -y. Particles shrink to half their size and fade out
// over the last 30 % of their life.
#include <vector>

#include "platform/scene/Math.h"

namespace wr {

class ParticleSystem;

struct BurstParticle {
    Vec3 position{0, 0, 0};  // world space
    Color color;
    float size = 0;          // world units
};

// Replaces `out` with the particles visible now: none when the system is not playing or is not
// active and enabled.
void particlePositions(const ParticleSystem& system, std::vector<BurstParticle>& out);

} // namespace wr
