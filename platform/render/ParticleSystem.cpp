/*
 * Keeps the clock of a burst: play() draws a seed and zeroes the time, and onAdvance() adds frame
 * time until the duration is reached, then starts another round or stops. Time moves only between
 * onEnable, which registers for advancing, and onDisable.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <limits>

#include "platform/scene/Host.h"

namespace wr {

namespace {
// Float sums of frame times land a hair short of a round duration.
constexpr float kEndSlack = 1e-4f;
} // namespace

void ParticleSystem::onEnable() {
    world().registerAdvancer(*this);
    if (playOnEnable) play();
}

void ParticleSystem::onDisable() {
    world().unregisterAdvancer(*this);
    playing_ = false;
}

void ParticleSystem::play() {
    seed_ = static_cast<unsigned>(world().random().range(1, std::numeric_limits<int>::max()));
    time_ = 0;
    playing_ = true;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::onAdvance(float dt) {
    if (!playing_) return;
    time_ += dt;
    if (time_ + kEndSlack < duration) return;
    if (loop && duration > 0) {
        // Taken before play() zeroes time_: with duration 1 and time 1.05 the next round starts at
        // 0.05. An end reached through the slack would give a negative carry, hence the max.
        const float carry = std::max(0.0f, time_ - duration);
        play();
        time_ = carry < duration ? carry : 0;
        return;
    }
    playing_ = false;
    if (stopAction == ParticleStop::Disable) object().setActive(false);
}

} // namespace wr
