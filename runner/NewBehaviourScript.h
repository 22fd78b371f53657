#pragma once
// Kept so scenes that carry it still load; it has no behaviour.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class NewBehaviourScript : public Component {
public:
    static void reflect(TypeBuilder<NewBehaviourScript>&) {}
};

} // namespace wr
