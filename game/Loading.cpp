/*
 * Runs the loading screen as a routine that starts the load after a short wait, then copies its
 * progress to the bar and text once per frame.
 */
#include "game/Loading.h"

#include "core/Constants.h"
#include "core/LoadProgress.h"
#include "platform/scene/Host.h"

namespace wr {

void Loading::onStart() {
    if (Image* bar = LoadingBarFG.get()) bar->fillAmount = 0;
    startRoutine(LoadScene());
}

Routine Loading::LoadScene() {
    co_await WaitSeconds{0.1};
    std::shared_ptr<AsyncLoad> load = world().loadSceneAsync(Constants::SceneToLoad);
    while (!load->isDone) {
        const float progress = barProgress(load->progress);
        if (Image* bar = LoadingBarFG.get()) bar->fillAmount = progress;
        if (Text* text = LoadingText.get()) text->text = progressText(progress);
        // Yielding here lets frames go on; without it the loop would spin and block the screen.
        co_await NextFrame{};
    }
}

float Loading::barProgress(float loadProgress) { return LoadProgress::bar(loadProgress); }

std::string Loading::progressText(float progress) { return "LOADING" + std::to_string(LoadProgress::percent(progress)) + "%"; }

} // namespace wr
