#include "game/Loading.h"

#include <algorithm>
#include <cmath>

#include "core/Constants.h"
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
        co_await NextFrame{};
    }
}

float Loading::barProgress(float loadProgress) { return std::clamp(loadProgress / 0.9f, 0.0f, 1.0f); }

std::string Loading::progressText(float progress) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return "LOADING" + std::to_string(static_cast<int>(std::nearbyint(progress * 100.0f))) + "%";
}

} // namespace wr
