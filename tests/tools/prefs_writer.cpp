// Test helper: writes preferences and acknowledges each write on stdout, so that a test can kill
// it at a known point and check what the store kept.
//
//   prefs_writer FILE once KEY VALUE [normal]   set KEY to VALUE, print "written", then sleep forever
//   prefs_writer FILE loop [normal]             set "Counter" to 1, 2, 3, ... printing each value
//                                               after its write returned, until killed
//   prefs_writer FILE purchases [normal]        buy characters 0, 1, 2, ... (skipping those owned)
//                                               through the character shop, character i at
//                                               purchasePrice(i) coins, printing each index after
//                                               its purchase returned, until killed (or "refused")
// "normal" opens the store with synchronous=NORMAL instead of the default.
#include "economy/CharacterShop.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/tools/PurchasePrices.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr, "usage: prefs_writer FILE once KEY VALUE [normal] | prefs_writer FILE loop [normal] | "
                         "prefs_writer FILE purchases [normal]\n");
    return 2;
}

wr::PreferenceStore::Sync syncFrom(int argc, char** argv, int at) {
    return argc > at && std::string_view(argv[at]) == "normal" ? wr::PreferenceStore::Sync::Normal
                                                              : wr::PreferenceStore::Sync::Full;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string_view mode = argv[2];
    wr::Log log;
    if (mode == "once" && argc >= 5) {
        wr::PreferenceStore store(argv[1], &log, syncFrom(argc, argv, 5));
        store.setInt(argv[3], std::atoi(argv[4]));
        std::fputs("written\n", stdout);
        std::fflush(stdout);
        for (;;) pause();
    }
    if (mode == "loop") {
        wr::PreferenceStore store(argv[1], &log, syncFrom(argc, argv, 3));
        for (int i = 1;; ++i) {
            store.setInt("Counter", i);
            std::printf("%d\n", i);
            std::fflush(stdout);
        }
    }
    if (mode == "purchases") {
        wr::PreferenceStore store(argv[1], &log, syncFrom(argc, argv, 3));
        std::vector<int> prices(wr::test::kPurchaseCharacters);
        for (int i = 0; i < wr::test::kPurchaseCharacters; ++i) prices[static_cast<std::size_t>(i)] = wr::test::purchasePrice(i);
        wr::CharacterShop shop(store, prices, wr::test::kPurchaseCharacters);
        for (int i = 0; i < wr::test::kPurchaseCharacters; ++i) {
            if (shop.owned(i)) continue;
            if (shop.buy(i) != wr::CharacterShop::Purchase::Bought) {
                std::fputs("refused\n", stdout);
                std::fflush(stdout);
                for (;;) pause();
            }
            std::printf("%d\n", i);
            std::fflush(stdout);
        }
        for (;;) pause();
    }
    return usage();
}
