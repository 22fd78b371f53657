// Test helper: writes preferences and acknowledges each write on stdout, so that a test can kill
// it at a known point and check what the store kept.
//
//   prefs_writer FILE once KEY VALUE [normal]   set KEY to VALUE, print "written", then sleep forever
//   prefs_writer FILE loop [normal]             set "Counter" to 1, 2, 3, ... printing each value
//                                               after its write returned, until killed
// "normal" opens the store with synchronous=NORMAL instead of the default.
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

int usage() {
    std::fprintf(stderr, "usage: prefs_writer FILE once KEY VALUE [normal] | prefs_writer FILE loop [normal]\n");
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
    return usage();
}
