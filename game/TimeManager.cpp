/*
 * Counts down while the timer is on, then reports the end of the game and removes itself.
 */
#include "game/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/GameManager.h"
#include "platform/scene/Host.h"

namespace wr {

void TimeManager::onUpdate() {
    if (!TimerOn) return;
    // Tested before the subtraction: a frame that takes the time from 1.0 to 0.5 still shows 00 :
    // 00, and the next one ends the game.
    if (TotalSeconds <= 0.9f) {
        if (GameManager* game = GameManager::Instance.get()) game->GameOver();
        world().destroy(*this);
        return;
    }
    TotalSeconds -= world().time().deltaTime;
    // A long frame can take the time below zero; the display stops at 00 : 00.
    const float left = std::max(TotalSeconds, 0.0f);
    min = std::floor(left / 60.0f);
    // With 125.7 s left, min is 2 and sec is 5.
    sec = std::floor(std::fmod(left, 60.0f));
    if (Text* display = Timer.get()) display->text = formatTime(min, sec);
}

std::string TimeManager::formatTime(float minutes, float seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d : %02d", static_cast<int>(minutes), static_cast<int>(seconds));
    return buffer;
}

} // namespace wr
