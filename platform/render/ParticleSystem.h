#pragma once
// A one-shot burst of particles. It plays when its object is enabled (playOnEnable) or on play();
// when the effect ends it can deactivate its own object (stopAction Disable). The particles are a
// pure function of the seed and the time since play, so the renderer can draw them statelessly.
#include <array>
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

enum class ParticleStop { None = 0, Disable = 1 };
constexpr auto enumValues(ParticleStop) {
    return std::array{ParticleStop::None, ParticleStop::Disable};
}
enum class ParticleShape { Sphere = 0, Cone = 1, Fountain = 2 };
constexpr auto enumValues(ParticleShape) {
    return std::array{ParticleShape::Sphere, ParticleShape::Cone, ParticleShape::Fountain};
}

class ParticleSystem final : public Component {
public:
    Color startColor{1, 1, 1, 1};
    bool randomColors = false;  // confetti: each particle its own bright colour
    int count = 30;
    float duration = 1.0f;      // seconds a particle lives
    float startSpeed = 4.0f;
    float startSize = 0.15f;
    float gravity = 4.0f;
    ParticleShape shape = ParticleShape::Sphere;
    ParticleStop stopAction = ParticleStop::Disable;
    bool playOnEnable = true;
    bool loop = false;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    unsigned seed() const { return seed_; }

    void onEnable() override;
    void onDisable() override;
    void onAdvance(float dt) override;

    static void reflect(TypeBuilder<ParticleSystem>& t) {
        t.field("startColor", &ParticleSystem::startColor).field("randomColors", &ParticleSystem::randomColors)
            .field("count", &ParticleSystem::count).field("duration", &ParticleSystem::duration)
            .field("startSpeed", &ParticleSystem::startSpeed).field("startSize", &ParticleSystem::startSize)
            .field("gravity", &ParticleSystem::gravity).field("shape", &ParticleSystem::shape)
            .field("stopAction", &ParticleSystem::stopAction).field("playOnEnable", &ParticleSystem::playOnEnable)
            .field("loop", &ParticleSystem::loop);
    }

private:
    bool playing_ = false;
    float time_ = 0;
    unsigned seed_ = 1;
};

} // namespace wr
