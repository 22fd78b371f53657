// The game's own costs on its real content, built as the runner builds it: one frame of a level
// while the character runs (every component, the physics steps and the triggers), and opening the
// gameplay scene with its level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/Constants.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
#include "platform/PlatformComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/world/World.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace wr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game as app/GameSetup.cpp builds it, on the real Assets folder, with its preference store
// in a temporary folder.
class Game {
public:
    Game() {
        registerPlatformComponents(registry_);
        registerGameComponents(registry_);
        prefs_ = std::make_unique<PreferenceStore>(temp_.path() / "prefs.db");
        newWorld();
    }

    World& world() { return *world_; }

    // A fresh world: nothing loaded, no template cached.
    void newWorld() {
        world_.reset();
        world_ = std::make_unique<World>(registry_, WR_ASSETS_DIR);
        world_->setPrefs(prefs_.get());
    }

    bool open() { return world_->loadSceneNow(Constants::GameScene); }

    // Opens the scene, presses play and lets the character run for a second. False when the
    // scene does not open or the run is already over.
    bool startRun() {
        if (!open()) return false;
        frames(5);
        GameManager* game = GameManager::Instance.get();
        if (!game) return false;
        game->StartGame();
        frames(60);
        return running();
    }

    // Opens the scene, plays, and stops at the finish line with the spelling panel open and
    // `word` spelled on it.
    bool atSpellingPanel(const std::string& word) {
        if (!open()) return false;
        frames(5);
        GameManager* game = GameManager::Instance.get();
        if (!game) return false;
        game->StartGame();
        frames(2);
        game->FinishLineFunc();
        frames(100);
        Text* spelled = game->SpellingBeeArea.SpellingText.get();
        if (!spelled) return false;
        spelled->text = word;
        return true;
    }

    static bool running() { return !Constants::StopRunning; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->step(kFrame);
    }

private:
    ComponentRegistry registry_;
    test::TempDir temp_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<World> world_;
};

// Every measured frame is a frame of a running level: when the run ends (a blocker, the finish
// line, the timer) the scene is opened and the run started again outside the timing.
void BM_FrameOfRunningLevel(benchmark::State& state) {
    Game game;
    if (!game.startRun()) {
        state.SkipWithError("the gameplay scene did not open or the run did not start");
        return;
    }
    long long restarts = 0;
    for (auto _ : state) {
        game.world().step(kFrame);
        if (Game::running()) continue;
        state.PauseTiming();
        ++restarts;
        const bool started = game.startRun();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the run did not start again");
            break;
        }
    }
    state.counters["components"] = static_cast<double>(game.world().frameOrder().size());
    state.counters["colliders"] = static_cast<double>(game.world().physics().colliderCount());
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_FrameOfRunningLevel)->Unit(benchmark::kMicrosecond);

// From a world that has loaded nothing: the scene file, its life calls, and the first frame, whose
// start steps copy the level template.
void BM_OpenGameplayScene(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        state.PauseTiming();
        game.newWorld();
        state.ResumeTiming();
        if (!game.open()) {
            state.SkipWithError("the gameplay scene did not open");
            break;
        }
        game.world().step(kFrame);
    }
}
BENCHMARK(BM_OpenGameplayScene)->Unit(benchmark::kMillisecond);

// The frame in which CHECK is pressed with a valid word: the verdict, the dictionary lookup, the
// character sent on to its completer.
void BM_CheckWordFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = game.atSpellingPanel("MATTERS");
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the spelling panel did not open");
            break;
        }
        GameManager::Instance->BtnCheckWord();
        game.world().step(kFrame);
        if (Game::running()) continue;
        state.SkipWithError("the word was not accepted");
        break;
    }
}
BENCHMARK(BM_CheckWordFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

// The frame in which the reward's payout starts with the most icons a payout has (100).
void BM_RewardPayoutFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = game.atSpellingPanel("MATTERS");
        Constants::RewardCoinsOnLevelComplete = 1000;
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the spelling panel did not open");
            break;
        }
        GameManager::Instance->LevelComplete();
        // LevelComplete waits PanelDelay and 0.2 s before the payout: step to just before it.
        state.PauseTiming();
        const float wait = GameManager::Instance->PanelDelay + 0.2f;
        for (float t = 0; t < wait - kFrame * 1.5f; t += kFrame) game.world().step(kFrame);
        const std::size_t before = game.world().frameOrder().size();
        state.ResumeTiming();
        game.world().step(kFrame);
        game.world().step(kFrame);
        state.counters["objectsAdded"] = static_cast<double>(game.world().frameOrder().size() - before);
    }
}
BENCHMARK(BM_RewardPayoutFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
} // namespace wr
