// A whole level played by the autoplay bot, in process: from opening the gameplay scene through
// the run, the spelling, the reward's coins landing and the next-level button to the next level's
// gameplay scene. Game seconds per wall second is the "faster than real time" figure (process
// start-up not included; `wordrunner --autoplay` adds about 30 ms of it).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/autoplay/Bot.h"
#include "core/Constants.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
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
    // One world for all rounds, as one run of the game: the dictionary is loaded once, by the
    // first gameplay scene, and kept.
    World world(registry, WR_ASSETS_DIR);
    world.setPrefs(&prefs);
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        prefs.setInt(Constants::LevelNumberKey, static_cast<int>(state.range(0)));
        Constants::StopRunning = true;
        const double gameStart = world.time().time;
        const auto begin = std::chrono::steady_clock::now();
        world.loadSceneNow(Constants::GameScene);
        const GameManager* played = nullptr;
        Bot bot(world, 2);
        // From the menu to the next level's gameplay scene: play, spell, the reward, next.
        while (world.time().time - gameStart < 300) {
            bot.beforeFrame();
            world.step(1.0f / 60.0f);
            bot.afterFrame();
            if (!played) played = GameManager::Instance.get();
            if (bot.levelsPlayed() == 1 && GameManager::Instance && GameManager::Instance.get() != played) break;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        gameSeconds += world.time().time - gameStart;
        RunSummary s;
        bot.summarise(s);
        if (s.levels.empty() || s.levels[0].outcome != "complete")
            state.SkipWithError(("bot outcome: " + (s.levels.empty() ? s.extra["outcome"] : s.levels[0].outcome)).c_str());
    }
    state.counters["timesRealTime"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_BotPlaysLevel)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace wr
