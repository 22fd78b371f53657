#pragma once
// A balance label: shows the saved coin or gem total every frame.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "runner/PickupType.h"

namespace wr {

class ShowPlayerPrefValues : public Component {
private:
    Ref<Text> TextObject;

public:
    PickupType PrefType = PickupType::Coin;

    void onStart() override;
    void onUpdate() override;

    static void reflect(TypeBuilder<ShowPlayerPrefValues>& t) { t.field("PrefType", &ShowPlayerPrefValues::PrefType); }
};

} // namespace wr
