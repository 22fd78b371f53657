/*
 * Starts coin flights from this component's container to its counter, and settles pending coins on
 * creation and on destruction, so icons cut off in flight are still credited.
 */
#include "economy/CoinsEffect.h"

#include "economy/CoinPayout.h"
#include "platform/scene/Host.h"

namespace wr {

void CoinsEffect::onCreate() {
    // The older object is looked up before Instance is overwritten, since afterwards nothing here
    // would lead to it.
    if (CoinsEffect* older = Instance.get(); older && older != this) world().destroy(older->object());
    Instance = ref<CoinsEffect>();
    CoinPayout::settle(world().prefs());
}

void CoinsEffect::onDestroy() { CoinPayout::settle(world().prefs()); }

void CoinsEffect::AnimateCoins(int PurchaseAmount) {
    Object* parent = RewardPrefabParent.get();
    // Checked before the payout starts, so a refused call records no pending coins.
    if (!parent || !CoinsPrefab || !CoinsDestination) {
        world().log().error("CoinsEffect on '" + object().name + "': RewardPrefabParent, CoinsPrefab and CoinsDestination must be set");
        return;
    }
    CoinPayout::start(world(), *CoinsPrefab, *parent, *CoinsDestination, CoinPayout::forAmount(PurchaseAmount));
}

} // namespace wr
