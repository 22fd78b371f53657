#pragma once
// The prices of the purchase kill test, shared by the test and the writer it kills
// (tests/economy/PurchaseKillTest.cpp, tests/tools/prefs_writer.cpp).
namespace wr::test {

inline constexpr int kPurchaseCharacters = 1000000;
inline constexpr int kPurchaseStartCoins = 1000000000;

// 1 to 97 coins, varying, so that a balance off by one purchase shows.
inline int purchasePrice(int character) { return character % 97 + 1; }

} // namespace wr::test
