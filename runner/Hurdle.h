#pragma once
// A hurdle: makes the runner stumble and lose its newest letter (or the level when it holds none).
// It hits once: its collider is switched off for the rest of the level.
#include "platform/anim/Animator.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class Hurdle : public Component {
public:
    bool CanBlast = false;
    Ref<Animator> HurdleAnimator;

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<Hurdle>& t) {
        t.field("CanBlast", &Hurdle::CanBlast).field("HurdleAnimator", &Hurdle::HurdleAnimator);
    }
};

} // namespace wr
