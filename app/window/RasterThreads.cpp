/*
 * Finds the software renderer's pool threads by name and pins each to a core when their numbers
 * fit the allowed cores exactly. spreadOverCores() reads the threads and cores from Linux, plan()
 * decides without touching the system, and the placements are then applied one by one. The calling
 * thread lowers its own priority only when the whole pool has been placed.
 */
#include "app/window/RasterThreads.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace wr {

namespace {

constexpr std::string_view kPoolPrefix = "llvmpipe-";
// How far the game's thread steps back behind the pool threads (0 to 19; 19 would starve it).
constexpr int kGameThreadNice = 5;

// N of a pool thread's name "llvmpipe-N".
std::optional<int> poolIndex(const std::string& name) {
    // rfind with position 0 tests only the start of the name.
    if (name.rfind(kPoolPrefix, 0) != 0) return std::nullopt;
    const char* first = name.data() + kPoolPrefix.size();
    const char* last = name.data() + name.size();
    int index = -1;
    auto [end, error] = std::from_chars(first, last, index);
    // The whole rest must be a number from 0 up: "llvmpipe-3" gives 3, while "llvmpipe-",
    // "llvmpipe-3x" and a number too large for int give nothing.
    if (error != std::errc() || end != last || index < 0) return std::nullopt;
    return index;
}

#ifdef __linux__
std::vector<RasterThreads::Thread> processThreads() {
    std::vector<RasterThreads::Thread> threads;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
        int id = 0;
        const std::string tid = entry.path().filename().string();
        if (std::from_chars(tid.data(), tid.data() + tid.size(), id).ec != std::errc()) continue;
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        // A thread can end while the folder is being read; its name then cannot be read and it is
        // left out.
        if (std::getline(comm, name)) threads.push_back({id, name});
    }
    return threads;
}

std::vector<int> allowedCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    // On failure the list is empty, and plan() then places nothing.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cores;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &set)) cores.push_back(core);
    return cores;
}
#endif

} // namespace

// Allowed cores need not start at 0 or be adjacent: with cores 2 and 5, llvmpipe-0 goes to core 2
// and llvmpipe-1 to core 5. Threads with other names are passed over.
std::vector<RasterThreads::Placement> RasterThreads::plan(const std::vector<Thread>& threads,
                                                          const std::vector<int>& allowedCores) {
    std::vector<Placement> placements;
    if (allowedCores.size() > kMostCores) return placements;
    std::vector<bool> seen(allowedCores.size(), false);
    for (const Thread& thread : threads) {
        const std::optional<int> index = poolIndex(thread.name);
        if (!index) continue;
        const auto i = static_cast<std::size_t>(*index);
        if (i >= allowedCores.size() || seen[i]) return {}; // more threads than cores, or a name twice
        seen[i] = true;
        placements.push_back({thread.id, allowedCores[i]});
    }
    // Indexes are below the core count and none repeats, so an equal count means that 0 to n-1 are
    // all there. A smaller pool gets no placement.
    if (placements.size() != allowedCores.size()) return {};
    return placements;
}

std::string RasterThreads::spreadOverCores() {
#ifdef __linux__
    const std::vector<Thread> threads = processThreads();
    const auto pool = std::count_if(threads.begin(), threads.end(), [](const Thread& t) { return poolIndex(t.name); });
    if (pool == 0) return {};
    const std::vector<int> cores = allowedCores();
    int placed = 0;
    for (const Placement& p : plan(threads, cores)) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(p.core, &one);
        // Counts successes, since the system can refuse a placement, for example when the thread
        // has just ended.
        if (sched_setaffinity(p.id, sizeof one, &one) == 0) ++placed;
    }
    if (placed == pool && placed > 0) {
        // On Linux a nice value belongs to a thread: this one, not the process.
        const auto self = static_cast<id_t>(syscall(SYS_gettid));
        // Only ever raises the nice value: a thread already at 5 or more stays as it is, as
        // lowering it can need special rights.
        if (getpriority(PRIO_PROCESS, self) < kGameThreadNice) setpriority(PRIO_PROCESS, self, kGameThreadNice);
    }
    std::string line = "software rasteriser: " + std::to_string(pool) + " threads on " + std::to_string(cores.size()) +
                       " cores, ";
    // An empty plan leaves placed at 0, so a pool that was left alone is reported as placed by the
    // system.
    return line + (placed == pool ? "each on its own core, the game's thread behind them" : "placed by the system");
#else
    return {};
#endif
}

} // namespace wr
