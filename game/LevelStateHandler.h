#pragma once
// A trigger that completes or loses the level when the character runs into it; fires on every entry.
#include "core/Constants.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class LevelStateHandler : public Component {
public:
    GameStateHandler ActionToPerform = GameStateHandler::LevelComplete;

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<LevelStateHandler>& t) {
        t.field("ActionToPerform", &LevelStateHandler::ActionToPerform);
    }
};

} // namespace wr
