#pragma once
#include <array>

namespace wr {

// The saved total a pickup adds to (and a balance label shows).
enum class PickupType : int { Gem = 0, Coin = 1 };
constexpr auto enumValues(PickupType) { return std::array{PickupType::Gem, PickupType::Coin}; }

} // namespace wr
