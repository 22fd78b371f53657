#pragma once
// Pays any amount of coins out with the flying coin icons of the level reward (economy/CoinPayout),
// from its own container to its own counter. The newest instance is the singleton: a second one
// removes the older one's object.
#include "core/SharedState.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class CoinsEffect : public Component {
public:
    Ref<Object> RewardPrefabParent;
    Ref<Object> CoinsPrefab;
    Ref<Object> CoinsDestination;
    static inline InstanceRef<CoinsEffect> Instance;

    void onCreate() override;
    void onDestroy() override;
    void AnimateCoins(int PurchaseAmount);

    static void reflect(TypeBuilder<CoinsEffect>& t) {
        t.field("RewardPrefabParent", &CoinsEffect::RewardPrefabParent)
            .field("CoinsPrefab", &CoinsEffect::CoinsPrefab)
            .field("CoinsDestination", &CoinsEffect::CoinsDestination)
            .method("AnimateCoins", &CoinsEffect::AnimateCoins);
    }
};

} // namespace wr
