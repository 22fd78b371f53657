#pragma once
// Keeps the software rasteriser's threads from sharing a core.
//
// Mesa's software renderer draws with a pool of threads named "llvmpipe-N", by default one per
// core. When the pool has exactly as many threads as the process may use cores, the scheduler now
// and then stacks two of them on one core for several milliseconds while the game's own thread
// runs on the other; a frame waits for its slowest thread, so such frames take up to twice as
// long (on two cores a p99 frame of about 35 ms against a p50 of 14). Giving each pool thread a
// core of its own removes that; the game's thread keeps every allowed core. It also steps back a
// little (a nice value of 5, which any process may set for its own threads): a pool thread that
// the game's thread pushes off its core holds up the whole frame, while the game's thread has
// its work for the next frame ready in the gaps when a pool thread waits. With fewer pool threads
// than cores the scheduler has room and nothing is changed, nor with more (they must share), nor
// on more than four cores: there one stacked core is a small share of the pool, while the game's
// thread, whose work then sets the pace, would lose by stepping back (measured: two and four
// cores gain, eight break even, fifteen lose a little).
//
// Linux only (the threads are found in /proc/self/task); elsewhere spreadOverCores() does nothing.
#include <cstddef>
#include <string>
#include <vector>

namespace wr {

class RasterThreads {
public:
    struct Thread {
        int id = 0;       // kernel thread id
        std::string name; // as in /proc/self/task/<id>/comm
    };
    struct Placement {
        int id = 0;
        int core = 0;
    };

    static constexpr std::size_t kMostCores = 4;

    // Which pool thread goes to which core: pool thread N to the N-th allowed core, or nothing at
    // all unless the pool's threads, numbered 0 to n-1, match the allowed cores one to one and
    // there are at most kMostCores of them.
    static std::vector<Placement> plan(const std::vector<Thread>& threads, const std::vector<int>& allowedCores);

    // Call from the game's thread once the GL context is current (the pool starts with it).
    // Returns a line for --stats: how many pool threads there are and whether each has its own
    // core; empty without a pool.
    static std::string spreadOverCores();
};

} // namespace wr
