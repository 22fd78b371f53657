// The dictionary's start-up costs with the real word list: the whole load (read, parse, index) as
// the worker does it, on one thread; the same through the general JSON reader, for comparison;
// the memory the load adds; the share that the start leaves on the main thread; one query.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/io/JsonTableReader.h"
#include "platform/reflect/JsonRecord.h"
#include "spelling/DictionaryChecker.h"
#include "spelling/DictionaryIndex.h"
#include "spelling/DictionaryRecords.h"
#include "spelling/SpellingComponents.h"
#include "tests/support/TestWorld.h"

namespace wr {
namespace {

const std::string kDictionaryFile = std::string(WR_ASSETS_DIR) + "/Resources/Words_Dictionary.json";

const JsonTableReader& reader() {
    static const JsonTableReader r("List", {{"Word", true}, {"Description", false}});
    return r;
}

// What the checker's worker does: read the file in chunks, fill the list, build the index.
std::size_t loadDictionary(DictonaryJson& data, DictionaryIndex& index) {
    JsonTableReader::Result read = reader().readFile(kDictionaryFile);
    if (read.failure) throw std::runtime_error(read.failure->text());
    data.List = DictionaryEntries(std::move(read.table));
    index = DictionaryIndex(data.List);
    return index.size();
}

// Reading the file, filling the list and building the index: the whole load.
void BM_DictionaryLoad(benchmark::State& state) {
    for (auto _ : state) {
        DictonaryJson data;
        DictionaryIndex index;
        benchmark::DoNotOptimize(loadDictionary(data, index));
    }
}
BENCHMARK(BM_DictionaryLoad)->Unit(benchmark::kMillisecond);

// The same text through the general reader (a DOM of the whole file, then the records): what the
// lean reader is measured against.
void BM_DictionaryLoadThroughJsonDom(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(kDictionaryFile, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        DictonaryJson data;
        if (auto problem = readJson(data, s.str())) state.SkipWithError(problem->c_str());
        DictionaryIndex index(data.List);
        benchmark::DoNotOptimize(index.size());
    }
}
BENCHMARK(BM_DictionaryLoadThroughJsonDom)->Unit(benchmark::kMillisecond);

// Resident memory, from /proc/self/status, in kB.
long statusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return -1;
}

// The resident memory that the load adds at its peak and keeps afterwards, on a worker thread as
// in the game (Linux, glibc). Memory that earlier runs freed must not be reused unseen: large
// blocks are always mapped afresh (a fixed mmap threshold; by default it rises after large frees),
// the rest freed is handed back (malloc_trim), and the process's peak counter is reset
// (/proc/self/clear_refs).
void BM_DictionaryLoadMemory(benchmark::State& state) {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    for (auto _ : state) {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKb("VmRSS:");
        DictonaryJson data;
        DictionaryIndex index;
        std::thread worker([&] { loadDictionary(data, index); });
        worker.join();
        state.counters["peakAddedMB"] = static_cast<double>(statusKb("VmHWM:") - before) / 1024.0;
        state.counters["keptMB"] = static_cast<double>(statusKb("VmRSS:") - before) / 1024.0;
        state.counters["textMB"] = static_cast<double>(data.List.textSize()) / (1024.0 * 1024.0);
        state.counters["entries"] = static_cast<double>(data.List.size());
    }
}
BENCHMARK(BM_DictionaryLoadMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The frame in which the component starts: it finds the file and hands the rest to its worker.
void BM_DictionaryStartFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        DictionaryChecker::Instance.reset();
        auto tw = std::make_unique<test::TestWorld>(registerSpellingComponents, WR_ASSETS_DIR);
        tw->world->createObject("Dictionary")->addComponent<DictionaryChecker>();
        state.ResumeTiming();
        tw->frames(1);
        state.PauseTiming();
        benchmark::DoNotOptimize(DictionaryChecker::Instance.get()->dictionary().List.size());
        tw.reset();
        state.ResumeTiming();
    }
}
// Fixed iterations: each one loads the whole dictionary outside the timed part.
BENCHMARK(BM_DictionaryStartFrame)->Iterations(50)->Unit(benchmark::kMillisecond);

// One word check of the verdict, on the loaded dictionary: found and not found, short and long.
void BM_DictionaryQuery(benchmark::State& state) {
    DictionaryChecker::Instance.reset();
    test::TestWorld tw(registerSpellingComponents, WR_ASSETS_DIR);
    tw.world->createObject("Dictionary")->addComponent<DictionaryChecker>();
    tw.frames(1);
    DictionaryChecker& checker = *DictionaryChecker::Instance.get();
    checker.dictionary();
    const std::string words[] = {"RAINBOW", "SMART", "XQZT", "CHILDREN", "UNCHARACTERISTICALLY", "ZZZZZZZZZZZZZZZZZZZZ"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(checker.IsWordAvailable(words[i++ % 6]));
    DictionaryChecker::Instance.reset();
}
BENCHMARK(BM_DictionaryQuery);

} // namespace
} // namespace wr
