#pragma once

namespace wr {

// The saved total a pickup adds to (and a balance label shows).
enum class PickupType : int { Gem = 0, Coin = 1 };

} // namespace wr
