// Cost of one preference write and one read. The write goal is at most 0.2 ms: the game writes on
// every coin of the reward animation and every slider move. Arg 0 runs synchronous=FULL (the
// default, one fsync per write), arg 1 synchronous=NORMAL.
#include "platform/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fresh store file in the system's temporary folder, removed again at the end.
class ScratchStore {
public:
    explicit ScratchStore(wr::PreferenceStore::Sync sync)
        : dir_(fs::temp_directory_path() / ("wr-prefs-bench-" + std::to_string(getpid()))),
          store_(std::make_unique<wr::PreferenceStore>(dir_ / "prefs.db", nullptr, sync)) {}
    ~ScratchStore() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    wr::PreferenceStore& store() { return *store_; }

private:
    fs::path dir_;
    std::unique_ptr<wr::PreferenceStore> store_;
};

wr::PreferenceStore::Sync syncOf(const benchmark::State& state) {
    return state.range(0) == 1 ? wr::PreferenceStore::Sync::Normal : wr::PreferenceStore::Sync::Full;
}

void BM_PrefsSetInt(benchmark::State& state) {
    ScratchStore scratch(syncOf(state));
    int coins = 0;
    for (auto _ : state) scratch.store().setInt("Coins", ++coins);
    state.SetLabel(state.range(0) == 1 ? "NORMAL" : "FULL");
}
BENCHMARK(BM_PrefsSetInt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    ScratchStore scratch(syncOf(state));
    for (int i = 0; i < 20; ++i) scratch.store().setInt("Purchased Character" + std::to_string(i), 1);
    scratch.store().setInt("Coins", 1500);
    for (auto _ : state) benchmark::DoNotOptimize(scratch.store().getInt("Coins", 0));
}
BENCHMARK(BM_PrefsGetInt)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
