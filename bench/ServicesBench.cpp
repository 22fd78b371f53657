// What a report costs the frame that sends it (goal: at most 20 µs), and how fast the event
// store's writer thread stores them (goal: it keeps up with 1,000 reports a second).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "game/GameComponents.h"
#include "platform/app/Application.h"
#include "platform/app/MainThreadQueue.h"
#include "platform/services/EventStore.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalServices.h"
#include "services/AdsManagerWrapper.h"
#include "services/MetrixAnalytics.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace wr;

// A world with the analytics bridge ready and the local services on a stepped clock.
class ReportingWorld {
public:
    ReportingWorld() : tw([](ComponentRegistry& r) { registerGameComponents(r); }) {
        LocalServicesConfig config;
        config.dataDir = tw.temp.path() / "data";
        config.clock = ServiceClock::Mode::Stepped;
        config.adSettings = AdNetworkSettings{};
        config.analyticsSettings = AnalyticsSettings{};
        MainThreadQueue& mainThread = tw.world->mainThread();
        services = std::make_unique<LocalServices>(
            config, [&mainThread](std::function<void()> task) { mainThread.post(std::move(task)); },
            [](const std::string&) {});
        // The services are set on the app before the scene is loaded, so the bridge and ads
        // components of the scene already find them there when they start.
        tw.world->app().setServices(services->services());
        tw.writeAsset("Scenes/Bridge.json", R"({"format": 1, "objects": [
            {"name": "Analytics", "components": [{"type": "MetrixAnalytics"}]},
            {"name": "AdsManager", "components": [{"type": "AdsManagerWrapper", "InterID": "inter"}]}]})");
        tw.world->loadSceneNow("Bridge");
        services->analytics().initialize();
        // Runs 60 frames of 1/60 s, about one second of game time, so start-up work is over before
        // timing begins. The stepped clock is moved by hand to the world's time ahead of each
        // frame; the benchmark loops never move it again.
        for (int i = 0; i < 60; ++i) {
            services->advanceTo(tw.world->time().time);
            tw.world->step(1.0f / 60);
        }
    }
    // The services stop while the world still exists: their tasks are posted to its main thread
    // queue, and tw is destroyed before the services member.
    ~ReportingWorld() { services->stop(); }

    // Declared before tw and therefore destroyed after it, so the services outlive the world that
    // was given them.
    std::unique_ptr<LocalServices> services;
    test::TestWorld tw;
};

void BM_LevelEventReport(benchmark::State& state) {
    ReportingWorld w;
    MetrixAnalytics* bridge = MetrixAnalytics::Instance.get();
    // After SkipWithError the loop below runs zero times, so a null bridge is never dereferenced.
    if (!bridge || !MetrixAnalytics::metrixInitialized) state.SkipWithError("the bridge is not ready");
    for (auto _ : state) bridge->LogEvent("Level_12_Completed_Right");
    // Flushed outside the loop: the timing covers what the reporting thread pays, not the wait for
    // the writer.
    w.services->store().flush();
}
BENCHMARK(BM_LevelEventReport)->Unit(benchmark::kMicrosecond);

void BM_ProgressionReport(benchmark::State& state) {
    ReportingWorld w;
    AnalyticsService& analytics = w.services->analytics();
    for (auto _ : state) analytics.progressionEvent(ProgressionStatus::Completed, "Level_", "12");
    w.services->store().flush();
}
BENCHMARK(BM_ProgressionReport)->Unit(benchmark::kMicrosecond);

// One paid-ad notification: the impression, the attribution report and the ad event.
void BM_AdRevenueReports(benchmark::State& state) {
    ReportingWorld w;
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    const AdInfo info{"inter", "INTER", "LocalAds", 0.008};
    for (auto _ : state) ads->OnAdRevenuePaidEvent("inter", info);
    w.services->store().flush();
}
BENCHMARK(BM_AdRevenueReports)->Unit(benchmark::kMicrosecond);

// 1,000 reports appended at once, timed until the writer has stored them all.
void BM_EventStoreWrites1000(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("wr-events-bench-" + std::to_string(getpid()));
    {
        // The inner block closes the store before its folder is removed.
        EventStore store(dir / EventStore::kFileName, {});
        const std::string parameters = R"({"provider":"LocalAdNetwork","adUnitName":"inter","revenue":0.008})";
        for (auto _ : state) {
            for (int i = 0; i < 1000; ++i) store.append(Report{1700000000000 + i, "Analytics", "ad", "Interstitial", parameters});
            // Here the flush belongs to the measured work, since an iteration ends only when its
            // 1,000 reports are stored.
            store.flush();
        }
        // Turns the time into reports per second: an iteration of 50 ms, for example, shows as
        // 20,000 items a second.
        state.SetItemsProcessed(1000 * state.iterations());
    }
    // With an error code the removal does not throw, so a failed clean-up cannot end the run.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// Real time is needed because the writer thread does the storing, and the CPU time of the
// benchmark's own thread would miss it.
BENCHMARK(BM_EventStoreWrites1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
