// A whole level played by the autoplay bot, in process: from opening the gameplay scene to the
// spelling panel. Game seconds per wall second is the "faster than real time" figure (process
// start-up not included; `wordrunner --autoplay` adds about 30 ms of it).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/autoplay/Bot.h"
#include "core/Constants.h"
#include "core/GameComponents.h"
#include "platform/PlatformComponents.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/world/World.h"
#include "tests/support/TestWorld.h"

namespace wr {
namespace {

void BM_BotPlaysLevel(benchmark::State& state) {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    registerGameComponents(registry);
    test::TempDir temp;
    PreferenceStore prefs(temp.path() / "prefs.db");
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        prefs.setInt(Constants::LevelNumberKey, static_cast<int>(state.range(0)));
        Constants::StopRunning = true;
        const auto begin = std::chrono::steady_clock::now();
        World world(registry, WR_ASSETS_DIR);
        world.setPrefs(&prefs);
        world.loadSceneNow(Constants::GameScene);
        Bot bot(world);
        while (!bot.finished() && world.time().time < 300) {
            bot.beforeFrame();
            world.step(1.0f / 60.0f);
            bot.afterFrame();
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        gameSeconds += world.time().time;
        RunSummary s;
        bot.summarise(s);
        if (s.extra["outcome"] != "spelling") state.SkipWithError(("bot outcome: " + s.extra["outcome"]).c_str());
    }
    state.counters["timesRealTime"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_BotPlaysLevel)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace wr
