#pragma once
// Stops the character on the podium's stand point; fires on every entry.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class PodiumTrigger : public Component {
public:
    Ref<Object> PlayerTransform;

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<PodiumTrigger>& t) { t.field("PlayerTransform", &PodiumTrigger::PlayerTransform); }
};

} // namespace wr
