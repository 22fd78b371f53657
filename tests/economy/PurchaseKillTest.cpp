// A purchase is one transaction: a process killed at any moment while it buys characters leaves
// every character either owned and paid for, or neither. The buyer runs as a child process
// (tests/tools/prefs_writer.cpp, "purchases") so that it can really be killed with SIGKILL.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Constants.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/PrefsWriter.h"
#include "tests/support/TestWorld.h"
#include "tests/tools/PurchasePrices.h"

namespace wr::test {
namespace {

class PurchaseKillTest : public ::testing::TestWithParam<const char*> {
protected:
    TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.db";
};

TEST_P(PurchaseKillTest, NeverLeavesCoinsPaidWithoutTheCharacterNorACharacterUnpaid) {
    {
        PreferenceStore store(file);
        store.setInt(Constants::CoinsKey, kPurchaseStartCoins);
    }
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer buyer({file.string(), "purchases", GetParam()});
        ASSERT_TRUE(buyer.started());
        std::string line;
        for (int i = 0; i < 40 + 60 * round; ++i) line = buyer.readLine();
        ASSERT_FALSE(line.empty());
        ASSERT_NE(line, "refused");
        buyer.kill();  // while it keeps buying: the kill lands at an arbitrary point of a purchase
        for (std::string more = buyer.readLine(); !more.empty(); more = buyer.readLine()) line = more;
        const int acknowledged = std::stoi(line);

        Log log;
        PreferenceStore store(file, &log);
        EXPECT_TRUE(store.persistent());
        for (const auto& l : log.lines()) ADD_FAILURE() << "unexpected log line: " << l.text;
        // The owned characters are 0 to k - 1, and the balance is lowered by exactly their prices.
        int owned = 0;
        long long paid = 0;
        while (store.getInt(Constants::purchasedCharacterKey(owned), 0) == 1) paid += purchasePrice(owned++);
        for (int later = owned; later < owned + 3; ++later)
            EXPECT_FALSE(store.hasKey(Constants::purchasedCharacterKey(later))) << "character " << later;
        EXPECT_EQ(store.getInt(Constants::CoinsKey, -1), kPurchaseStartCoins - paid) << owned << " characters owned";
        // The purchase after the last acknowledgement may or may not have committed before the kill.
        EXPECT_TRUE(owned == acknowledged + 1 || owned == acknowledged + 2)
            << owned << " owned, last acknowledged purchase " << acknowledged;
    }
}

INSTANTIATE_TEST_SUITE_P(Sync, PurchaseKillTest, ::testing::Values("full", "normal"));

} // namespace
} // namespace wr::test
