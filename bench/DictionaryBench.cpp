// The dictionary's start-up costs with the real word list: the whole load (read, parse, index) as
// the worker does it, the share that the start leaves on the main thread, and one query.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "platform/reflect/JsonRecord.h"
#include "spelling/DictionaryChecker.h"
#include "spelling/DictionaryIndex.h"
#include "spelling/SpellingComponents.h"
#include "tests/support/TestWorld.h"

namespace wr {
namespace {

std::string dictionaryText() {
    std::ifstream in(std::string(WR_ASSETS_DIR) + "/Resources/Words_Dictionary.json", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reading the file, filling the records and building the index: the whole load.
void BM_DictionaryLoad(benchmark::State& state) {
    for (auto _ : state) {
        const std::string text = dictionaryText();
        DictonaryJson data;
        if (auto problem = readJson(data, text)) state.SkipWithError(problem->c_str());
        DictionaryIndex index(data.List);
        benchmark::DoNotOptimize(index.size());
    }
}
BENCHMARK(BM_DictionaryLoad)->Unit(benchmark::kMillisecond);

// The frame in which the component starts: it reads the text and hands the rest to its worker.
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
BENCHMARK(BM_DictionaryStartFrame)->Unit(benchmark::kMillisecond);

// One word check of the verdict, on the loaded dictionary.
void BM_DictionaryQuery(benchmark::State& state) {
    DictionaryChecker::Instance.reset();
    test::TestWorld tw(registerSpellingComponents, WR_ASSETS_DIR);
    tw.world->createObject("Dictionary")->addComponent<DictionaryChecker>();
    tw.frames(1);
    DictionaryChecker& checker = *DictionaryChecker::Instance.get();
    checker.dictionary();
    const std::string words[] = {"RAINBOW", "SMART", "XQZT", "CHILDREN"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(checker.IsWordAvailable(words[i++ % 4]));
    DictionaryChecker::Instance.reset();
}
BENCHMARK(BM_DictionaryQuery);

} // namespace
} // namespace wr
