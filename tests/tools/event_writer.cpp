// Test helper: appends reports to an event store without end, printing after every batch how
// many are written, so that a test can kill it (SIGKILL) at any moment and check the store.
//   event_writer FILE
#include <cstdio>
#include <string>

#include "platform/services/EventStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: event_writer FILE\n");
        return 2;
    }
    wr::EventStore store(argv[1], [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    for (long long i = 0;; ++i) {
        store.append(wr::Report{i, "EventAnalytics", "event", "e" + std::to_string(i), "{\"i\":" + std::to_string(i) + "}"});
        if (i % 25 == 24) {
            store.flush();
            std::printf("%llu\n", static_cast<unsigned long long>(store.written()));
            std::fflush(stdout);
        }
    }
}
