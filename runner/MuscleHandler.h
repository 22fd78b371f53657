#pragma once
// Kept so scenes that carry it still load; it has no behaviour.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class MuscleHandler : public Component {
public:
    static void reflect(TypeBuilder<MuscleHandler>&) {}
};

} // namespace wr
