#pragma once
// A decorative enemy; its clips remove it through an animation event.
#include "platform/anim/Animator.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class EnemyAI : public Component {
public:
    Ref<Animator> EnemyAnim;  // not read

    void DestroyEnemy();

    static void reflect(TypeBuilder<EnemyAI>& t) {
        t.field("EnemyAnim", &EnemyAI::EnemyAnim).method("DestroyEnemy", &EnemyAI::DestroyEnemy);
    }
};

} // namespace wr
