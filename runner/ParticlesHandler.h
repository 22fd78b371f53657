#pragma once
// The gameplay scene's three one-shot effects. Shortly after the scene starts each template is
// copied once, inactive, under this object; a play request moves that copy and switches it on.
// Instance is set only once the copies are ready.
#include "core/SharedState.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace wr {

class ParticlesHandler : public Component {
public:
    Ref<ParticleSystem> LetterPickParticles;  // the template, then the prepared copy
    Ref<Object> ConfettiFX;
    Ref<Object> BlastParticles;
    static inline InstanceRef<ParticlesHandler> Instance;

    void onStart() override;

    void PlayLevelCompleteParticles(Vec3 Position);
    void PlayLetterPickParticles(Vec3 Position, Color color);
    void PlayBlastParticles(Vec3 Position);

    static void reflect(TypeBuilder<ParticlesHandler>& t) {
        t.field("LetterPickParticles", &ParticlesHandler::LetterPickParticles)
            .field("ConfettiFX", &ParticlesHandler::ConfettiFX)
            .field("BlastParticles", &ParticlesHandler::BlastParticles);
    }

private:
    Routine PreparePool();
    // An inactive copy of `original` under this object, or null (after logging `missing`) without one.
    Object* prepare(const Object* original, const char* missing);
    void place(Object& copy, const Vec3& position);
};

} // namespace wr
