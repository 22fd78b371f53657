#include "economy/CoinPayout.h"

#include <algorithm>

#include "core/Balance.h"
#include "core/Constants.h"
#include "platform/scene/Host.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"

namespace wr {

namespace {

// Moves up to `amount` coins from pending into the balance, both in one transaction. Only what is
// still pending moves: an icon that lands after its payout was settled credits nothing. A move
// needs no disk sync of its own: should a power cut take it back, the pending coins it moved are
// pending again and the next settle credits them.
void credit(PreferenceStore& prefs, long long amount, PreferenceStore::Sync sync) {
    const long long pending = prefs.getInt(Constants::PendingCoinsKey, 0);
    const long long moved = std::min(amount, pending);
    if (moved <= 0) return;
    const int coins = prefs.getInt(Constants::CoinsKey, 0);
    prefs.setInts({{Constants::CoinsKey, addToBalance(coins, moved)}, {Constants::PendingCoinsKey, addToBalance(pending, -moved)}},
                  sync);
}

Vec2 canvasCentre(const Object& o) {
    const UIRect* rect = o.getComponent<UIRect>();
    return rect ? rect->canvasRect().center() : Vec2{540, 960};
}

} // namespace

CoinIcons CoinPayout::forReward(int reward) {
    if (reward <= 0) return {1, 0};
    int value = 1;
    while (reward / value > 100) value *= 10;
    return {value, reward / value};
}

CoinIcons CoinPayout::forAmount(int amount) {
    if (amount <= 0) return {1, 0};
    const int value = amount <= 1000 ? 1 : amount <= 90000 ? 100 : amount <= 1000000 ? 1000 : 100000;
    return {value, amount / value};
}

void CoinPayout::start(Host& world, const Object& icon, Object& parent, const Object& destination, CoinIcons icons) {
    if (icons.count <= 0) return;
    PreferenceStore& prefs = world.prefs();
    prefs.setInt(Constants::PendingCoinsKey, addToBalance(prefs.getInt(Constants::PendingCoinsKey, 0), icons.total()));
    const Vec2 target = canvasCentre(destination);
    Random& random = world.random();
    for (int i = 0; i < icons.count; ++i) {
        Object* coin = world.instantiate(icon, &parent);
        if (UIRect* rect = coin->getComponent<UIRect>()) {
            rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
            rect->position = {0, 0};
        }
        const Vec2 scatter{random.range(-300.0f, 300.0f), random.range(-400.0f, 400.0f)};
        const float out = random.range(0.3f, 0.6f);
        const float in = random.range(0.25f, 0.5f);
        world.tweens()
            .sequence(*coin)
            .moveUI(scatter, out, Ease::OutBack)
            .moveUITo(target, in, Ease::Linear)
            .onComplete([&world, ref = coin->ref(), value = icons.value] {
                credit(world.prefs(), value, PreferenceStore::Sync::Normal);
                if (Object* landed = ref.get()) world.destroy(*landed);
            });
    }
}

void CoinPayout::settle(PreferenceStore& prefs) {
    const int pending = prefs.getInt(Constants::PendingCoinsKey, 0);
    if (pending > 0) credit(prefs, pending, PreferenceStore::Sync::Full);
}

} // namespace wr
