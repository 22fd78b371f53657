#pragma once
// A coin or gem on the track: adds PickAmount to the saved total at once and disappears. The
// total stays between 0 and the largest int (core/Balance.h).
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "runner/PickupType.h"

namespace wr {

class Pickups : public Component {
public:
    PickupType Pickup = PickupType::Coin;
    Ref<Object> ObjectToDisable;
    int PickAmount = 1;

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<Pickups>& t) {
        t.field("Pickup", &Pickups::Pickup)
            .field("ObjectToDisable", &Pickups::ObjectToDisable)
            .field("PickAmount", &Pickups::PickAmount);
    }

    int amount() const { return Amount; }

private:
    int Amount = 0;  // the saved total after the last pickup

    void GetPickup(const std::string& PrefKey);
};

} // namespace wr
