#pragma once
// A decorative enemy's animation reference; no behaviour.
#include "platform/anim/Animator.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class EnemyScript : public Component {
public:
    Ref<Animator> Enemy;

    static void reflect(TypeBuilder<EnemyScript>& t) { t.field("Enemy", &EnemyScript::Enemy); }
};

} // namespace wr
