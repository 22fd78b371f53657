/*
 * A routine started with the component replaces each template reference with an inactive copy, and
 * the play methods then position that copy and switch it on. Callers go through Instance, which is
 * published last, so they don't reach the templates themselves.
 */
#include "runner/ParticlesHandler.h"

#include "platform/scene/Host.h"

namespace wr {

namespace {

constexpr double kPrepareDelay = 0.3;
constexpr const char* kNoLetterParticles = "Letter Particles Not Assigned";
constexpr const char* kNoConfetti = "Confetti Particles Not Assigned";
constexpr const char* kNoBlast = "Blast Particles Not Assigned";

} // namespace

void ParticlesHandler::onStart() { startRoutine(PreparePool()); }

Routine ParticlesHandler::PreparePool() {
    co_await WaitSeconds{kPrepareDelay};
    const ParticleSystem* letterTemplate = LetterPickParticles.get();
    // A missing template is logged and its reference left unset; the other effects are still
    // prepared.
    if (Object* copy = prepare(letterTemplate ? &letterTemplate->object() : nullptr, kNoLetterParticles))
        LetterPickParticles = copy->getRef<ParticleSystem>();
    if (Object* copy = prepare(ConfettiFX.get(), kNoConfetti)) ConfettiFX = copy->ref();
    if (Object* copy = prepare(BlastParticles.get(), kNoBlast)) BlastParticles = copy->ref();
    // Must stay after the three swaps: published earlier, a play request could move and switch on
    // a template.
    Instance = ref<ParticlesHandler>();
}

Object* ParticlesHandler::prepare(const Object* original, const char* missing) {
    if (!original) {
        world().log().error(missing);
        return nullptr;
    }
    Object* copy = world().instantiate(*original, &object());
    copy->setActive(false);
    return copy;
}

void ParticlesHandler::place(Object& copy, const Vec3& position) {
    copy.setPosition(position);
    copy.setRotation(identityRotation());
    // Last, so the effect is already in position when it comes on.
    copy.setActive(true);
}

void ParticlesHandler::PlayLevelCompleteParticles(Vec3 Position) {
    if (Object* confetti = ConfettiFX.get()) place(*confetti, Position);
    else world().log().error(kNoConfetti);
}

void ParticlesHandler::PlayLetterPickParticles(Vec3 Position, Color color) {
    ParticleSystem* burst = LetterPickParticles.get();
    if (!burst) {
        world().log().error(kNoLetterParticles);
        return;
    }
    // Set before place switches the burst on, so that it starts in the requested colour.
    burst->startColor = color;
    place(burst->object(), Position);
}

void ParticlesHandler::PlayBlastParticles(Vec3 Position) {
    if (Object* blast = BlastParticles.get()) place(*blast, Position);
    else world().log().error(kNoBlast);
}

} // namespace wr
