#pragma once
// Pays coins out as icons that burst from a UI container, scatter around it and fly to the coin
// counter; each icon credits its value to the balance ("Coins") when it lands.
//
// No coin is lost or credited twice. When a payout starts, its whole total is first recorded
// under "Coins Pending" (one durable write); each landing icon moves its value from there into
// "Coins" in one transaction; settle() moves whatever is still pending (icons that never landed
// because the scene was left or the process was killed) into the balance. The components that
// start payouts settle when they start and when they go away.
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Object.h"

namespace wr {

class Host;

// How a payout is split: `count` icons of `value` coins each.
struct CoinIcons {
    int value = 1;
    int count = 0;
    long long total() const { return static_cast<long long>(value) * count; }
};

class CoinPayout {
public:
    // The level reward's split: 1 coin an icon up to 100, then 10, 100, ... so that a payout has
    // at most 100 icons; the part below one icon's value is not paid (155 pays 15 icons of 10).
    static CoinIcons forReward(int reward);
    // The coins effect's split for any amount: 1 up to 1,000, 100 up to 90,000, 1,000 up to
    // 1,000,000, then 100,000.
    static CoinIcons forAmount(int amount);

    // Starts the flights, all in this frame: each icon is a copy of `icon` under `parent`, at its
    // centre; it moves to a point up to 300 x 400 reference pixels away (0.3-0.6 s, back ease-out),
    // then to where `destination` is now (0.25-0.5 s, linear), credits its value and is destroyed.
    static void start(Host& world, const Object& icon, Object& parent, const Object& destination, CoinIcons icons);

    // Credits every pending coin at once.
    static void settle(PreferenceStore& prefs);
};

} // namespace wr
