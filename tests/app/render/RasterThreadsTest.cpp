// Which of the software rasteriser's threads get a core of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/RasterThreads.h"

namespace wr {
namespace {

// Writes a plan as text, such as "12@5 11@4" for thread 12 on core 5 and thread 11 on core 4, so
// that one string comparison covers ids, cores and their order. The test feeds each row's threads
// and allowed cores to RasterThreads::plan and compares the result. An empty string means that no
// thread is placed.
std::string describe(const std::vector<RasterThreads::Placement>& placements) {
    std::string out;
    for (const auto& p : placements) out += (out.empty() ? "" : " ") + std::to_string(p.id) + "@" + std::to_string(p.core);
    return out;
}

TEST(RasterThreadsTest, EachPoolThreadGetsItsOwnCoreOnlyWhenThePoolFillsTheCores) {
    using T = RasterThreads::Thread;
    struct Case {
        const char* what;
        std::vector<T> threads;
        std::vector<int> cores;
        std::string expected;
    };
    // The number in the name picks the position in the core list, not the core's own number:
    // llvmpipe-1 with cores 4 and 5 gets 5. Placements keep the order of the thread list. In the
    // look-alike row only one name counts, so the pool exactly fills the single core.
    const std::vector<Case> cases = {
        {"two pool threads on the two allowed cores, by their number",
         {{10, "wordrunner"}, {12, "llvmpipe-1"}, {11, "llvmpipe-0"}, {13, "SDLAudioP2"}}, {4, 5}, "12@5 11@4"},
        {"fewer pool threads than cores: the scheduler has room", {{11, "llvmpipe-0"}, {12, "llvmpipe-1"}}, {0, 1, 2}, ""},
        {"more pool threads than cores: they must share", {{11, "llvmpipe-0"}, {12, "llvmpipe-1"}, {13, "llvmpipe-2"}},
         {0, 1}, ""},
        {"four pool threads on four cores",
         {{11, "llvmpipe-0"}, {12, "llvmpipe-1"}, {13, "llvmpipe-2"}, {14, "llvmpipe-3"}}, {0, 2, 4, 6},
         "11@0 12@2 13@4 14@6"},
        {"on more than four cores the game's thread sets the pace: left to the scheduler",
         {{11, "llvmpipe-0"}, {12, "llvmpipe-1"}, {13, "llvmpipe-2"}, {14, "llvmpipe-3"}, {15, "llvmpipe-4"}},
         {0, 1, 2, 3, 4}, ""},
        {"a gap in the numbering", {{11, "llvmpipe-0"}, {12, "llvmpipe-2"}}, {0, 1}, ""},
        {"a number twice", {{11, "llvmpipe-0"}, {12, "llvmpipe-0"}}, {0, 1}, ""},
        {"names that only look alike are not the pool", {{11, "llvmpipe-0"}, {12, "llvmpipe-x"}, {13, "llvmpipe-"},
                                                         {14, "llvmpipe-1b"}, {15, "llvmpipe"}},
         {6}, "11@6"},
        {"no pool", {{10, "wordrunner"}}, {0, 1}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(RasterThreads::plan(c.threads, c.cores)), c.expected) << c.what;
}

} // namespace
} // namespace wr
