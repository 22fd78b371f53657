#pragma once
// Moves a group of objects to where this component is each time it is switched on.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class SetEnergyPosition : public Component {
public:
    Ref<Object> EnergyGroup;

    void onEnable() override;

    static void reflect(TypeBuilder<SetEnergyPosition>& t) { t.field("EnergyGroup", &SetEnergyPosition::EnergyGroup); }
};

} // namespace wr
