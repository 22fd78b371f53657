#pragma once
// Saved counts that only a player's play changes (coins, gems, pending coins, the shown level
// number, rewards) are ints that never wrap: a sum stops at the top of int and never goes below 0,
// whatever the stored value or the amount (a file's PickAmount, a hand-edited save).
#include <algorithm>
#include <climits>

namespace wr {

inline int addToBalance(long long balance, long long amount) {
    return static_cast<int>(std::clamp(std::max(balance, 0LL) + amount, 0LL, static_cast<long long>(INT_MAX)));
}

} // namespace wr
