#pragma once
// End of the track: with too few letters the level is lost, otherwise the spelling begins.
// Fires once per level.
#include <vector>

#include "core/SharedState.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class FinishLine : public Component {
public:
    std::vector<Ref<Object>> LevelCompleterObjects;  // entry i belongs to a word of i + 1 letters
    Ref<Object> PlayerTranform;                      // where a valid word sends the character on from
    Ref<Object> ConfettiFountain;
    static inline InstanceRef<FinishLine> Instance;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<FinishLine>& t) {
        t.field("LevelCompleterObjects", &FinishLine::LevelCompleterObjects)
            .field("PlayerTranform", &FinishLine::PlayerTranform)
            .field("ConfettiFountain", &FinishLine::ConfettiFountain);
    }
};

} // namespace wr
