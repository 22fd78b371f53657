/*
 * Rebuilds the visible particles from nothing on every call. Each index gets its own generator,
 * whose draws settle launch, size and colour in a fixed order; the position then follows in closed
 * form from the particle's age. Since the same draws recur every frame, a particle keeps its path
 * and look, and adding or reordering a draw changes the picture for a given seed.
 */
#include "platform/render/Particles.h"

#include <cmath>
#include <cstdint>

#include "platform/render/ParticleSystem.h"

namespace wr {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFountainLaunchSpan = 0.4f;  // of the duration
constexpr float kFadeFrom = 0.7f;            // of a particle's life

// splitmix64: each particle draws its own numbers from (seed, index) alone.
class ParticleRandom {
public:
    // The seed fills the upper 32 bits and the index the lower, so no two pairs start from the
    // same state.
    ParticleRandom(unsigned seed, int index)
        : state_((std::uint64_t(seed) << 32) | std::uint32_t(index)) {}
    float value() {  // [0, 1)
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 24 bits fit a float exactly, so the result cannot round up to 1.
        return float(z >> 40) * (1.0f / 16777216.0f);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }

private:
    std::uint64_t state_;
};

Vec3 anyDirection(ParticleRandom& r) {
    // Equal steps of height cut equal areas from a sphere, so a uniform height keeps directions
    // from crowding at the poles.
    const float z = r.range(-1, 1);
    const float a = r.range(0, 2 * kPi);
    const float s = std::sqrt(1 - z * z);
    return {s * std::cos(a), z, s * std::sin(a)};
}

// A direction within `halfAngle` degrees of the rotation's up axis, uniform over the cap.
Vec3 coneDirection(ParticleRandom& r, const Quat& rotation, float halfAngle) {
    // The cosine is drawn, not the angle, which would crowd particles round the axis. For 30
    // degrees it runs from about 0.866 to 1.
    const float cosTheta = r.range(std::cos(glm::radians(halfAngle)), 1.0f);
    const float sinTheta = std::sqrt(1 - cosTheta * cosTheta);
    const float a = r.range(0, 2 * kPi);
    return rotation * Vec3{sinTheta * std::cos(a), cosTheta, sinTheta * std::sin(a)};
}

Color brightColor(ParticleRandom& r, float alpha) {
    // A fully saturated hue, lifted a little towards white.
    const float h = r.value() * 6;
    // f is the place within one sixth of the colour wheel. For h = 1.25, f is 0.25 and down is
    // 0.8, so case 1 gives (0.8, 1, 0.2).
    const float f = h - std::floor(h);
    const float lo = 0.2f, hi = 1.0f, up = lo + (hi - lo) * f, down = hi - (hi - lo) * f;
    switch (int(h) % 6) {
        case 0: return {hi, up, lo, alpha};
        case 1: return {down, hi, lo, alpha};
        case 2: return {lo, hi, up, alpha};
        case 3: return {lo, down, hi, alpha};
        case 4: return {up, lo, hi, alpha};
        default: return {hi, lo, down, alpha};
    }
}

struct Launch {
    Vec3 direction;
    float speed;
    float delay;
};

Launch launchOf(const ParticleSystem& ps, ParticleRandom& r, int index, const Quat& rotation) {
    switch (ps.shape) {
        case ParticleShape::Cone:
            // Braced values are evaluated left to right, so the direction takes its draws before
            // the speed.
            return {coneDirection(r, rotation, 30), ps.startSpeed * r.range(0.6f, 1.0f), 0};
        case ParticleShape::Fountain:
            // With duration 1 and count 30, particle 15 leaves at 0.4 * 15 / 30 = 0.2 seconds.
            return {coneDirection(r, rotation, 12), ps.startSpeed * r.range(0.8f, 1.2f),
                    ps.duration * kFountainLaunchSpan * float(index) / float(ps.count)};
        case ParticleShape::Sphere:
        default:
            return {anyDirection(r), ps.startSpeed * r.range(0.5f, 1.0f), 0};
    }
}

} // namespace

void particlePositions(const ParticleSystem& ps, std::vector<BurstParticle>& out) {
    out.clear();
    if (!ps.isPlaying() || !ps.isActiveAndEnabled() || ps.count <= 0) return;
    const Vec3 origin = ps.position();
    const Quat rotation = ps.object().rotation();
    const float t = ps.time();
    out.reserve(static_cast<std::size_t>(ps.count));
    for (int i = 0; i < ps.count; ++i) {
        ParticleRandom r(ps.seed(), i);
        const Launch l = launchOf(ps, r, i, rotation);
        const float sizeJitter = r.range(0.7f, 1.0f);
        const Color color = ps.randomColors ? brightColor(r, ps.startColor.a) : ps.startColor;
        const float age = t - l.delay;
        // A late particle lives shorter, so that all end together at the duration: a delay of 0.2
        // out of 1 leaves 0.8.
        const float life = ps.duration - l.delay;
        if (age < 0 || life <= 0 || age > life) continue;
        const float f = age / life;
        BurstParticle p;
        p.position = origin + l.direction * (l.speed * age) - Vec3{0, 0.5f * ps.gravity * age * age, 0};
        p.size = ps.startSize * sizeJitter * (1 - 0.5f * f);
        p.color = color;
        // Fades from full alpha at 0.7 to none at 1; at f = 0.85 half is left.
        if (f > kFadeFrom) p.color.a *= (1 - f) / (1 - kFadeFrom);
        out.push_back(p);
    }
}

} // namespace wr
