// The character shop's costs on the real content: switching from the main menu to the character
// scene (goal: at most 10 ms headless), showing the next character with its frame, and one
// purchase, a transaction of the preference store with synchronous=FULL (goal: at most 0.3 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Constants.h"
#include "economy/CharacterSelection.h"
#include "economy/CharacterShop.h"
#include "game/GameComponents.h"
#include "platform/PlatformComponents.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/world/World.h"
#include "tests/support/TestWorld.h"

namespace wr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game on the real Assets folder, as app/GameSetup.cpp builds it, with a returning player's
// preferences in a temporary folder.
class Shop {
public:
    Shop() {
        registerPlatformComponents(registry_);
        registerGameComponents(registry_);
        prefs_ = std::make_unique<PreferenceStore>(temp_.path() / "prefs.db");
        prefs_->setInt(Constants::FirstTimeCheckKey, 1);
        world_ = std::make_unique<World>(registry_, WR_ASSETS_DIR);
        world_->setPrefs(prefs_.get());
    }
    World& world() { return *world_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->step(kFrame);
    }

private:
    ComponentRegistry registry_;
    test::TempDir temp_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<World> world_;
};

// From the main menu's CHARACTERS button to the character scene's first frame: the switch at
// the end of the frame and the frame in which the new scene starts.
void BM_OpenCharacterScene(benchmark::State& state) {
    Shop shop;
    for (auto _ : state) {
        state.PauseTiming();
        const bool menu = shop.world().loadSceneNow(Constants::MainMenuScene);
        shop.frames(1);
        state.ResumeTiming();
        shop.world().loadScene(Constants::CharacterSelectionScene);
        shop.frames(2);
        if (!menu || !CharacterSelection::Instance) {
            state.SkipWithError("the main menu or the character scene did not open");
            return;
        }
    }
}
BENCHMARK(BM_OpenCharacterScene)->Unit(benchmark::kMillisecond);

// The next character and the frame that shows it.
void BM_NextCharacter(benchmark::State& state) {
    Shop shop;
    if (!shop.world().loadSceneNow(Constants::CharacterSelectionScene)) {
        state.SkipWithError("the character scene did not open");
        return;
    }
    shop.frames(1);
    CharacterSelection* scene = CharacterSelection::Instance.get();
    for (auto _ : state) {
        scene->btnNextCharacter();
        shop.frames(1);
    }
}
BENCHMARK(BM_NextCharacter)->Unit(benchmark::kMicrosecond);

// One purchase: the ownership and the lowered balance in one durable transaction, in a store
// holding what a player's store holds (the level numbers, volumes, a few characters). Between
// purchases, outside the timing, the character is made unowned again and the coins given back.
void BM_PurchaseCharacter(benchmark::State& state) {
    test::TempDir temp;
    PreferenceStore prefs(temp.path() / "prefs.db");
    prefs.setInts({{Constants::LevelNumberKey, 3}, {Constants::LevelNumberToShowKey, 9}, {Constants::FirstTimeCheckKey, 1},
                   {"Purchased Character0", 1}, {"Purchased Character1", 1}, {Constants::DiamondsKey, 4}});
    prefs.setFloat(Constants::MusicKey, 0.8f);
    prefs.setFloat(Constants::SoundKey, 1.0f);
    const std::vector<int> prices{0, 0, 150, 300, 500, 750, 1000, 1500};
    CharacterShop shop(prefs, prices, static_cast<int>(prices.size()));
    for (auto _ : state) {
        state.PauseTiming();
        prefs.setInts({{Constants::purchasedCharacterKey(2), 0}, {Constants::CoinsKey, 1000}});
        state.ResumeTiming();
        if (shop.buy(2) != CharacterShop::Purchase::Bought) {
            state.SkipWithError("a purchase was refused");
            return;
        }
    }
}
BENCHMARK(BM_PurchaseCharacter)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace wr
