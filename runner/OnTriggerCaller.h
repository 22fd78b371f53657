#pragma once
// A trigger that runs the calls wired into Action when the runner enters it.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace wr {

class OnTriggerCaller : public Component {
public:
    Event Action;

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<OnTriggerCaller>& t) { t.field("Action", &OnTriggerCaller::Action); }
};

} // namespace wr
