#pragma once
// What the subsystems ask of the gameplay scene's conductor (GameManager, in game/), which sits
// above them and which they therefore never include. The conductor sets LevelFlow::Instance when
// it starts, beside its own GameManager::Instance; a scene without a conductor (a subsystem's test
// world) has none, and callers then skip the call.
#include <functional>
#include <string>

#include "core/SharedState.h"

namespace wr {

class Animator;

class LevelFlow {
public:
    static inline InstanceRef<LevelFlow> Instance;

    virtual ~LevelFlow() = default;

    // A hurdle hit the character; `HurdleAnimator` (may be null) is stopped when the hit loses.
    virtual void UpdatePlayerHealth(Animator* HurdleAnimator) = 0;
    // A letter was taken into letter slot `slot`; `onPress` runs when its button is pressed.
    virtual void letterCollected(int slot, char letter, std::function<void()> onPress) = 0;
    // The letter button of slot `LetterIndex` was pressed: the letter joins the word.
    virtual void letterPressed(char Character, int LetterIndex) = 0;
    // The level's hint word (from its letter assigner).
    virtual void setWordToType(const std::string& word) = 0;
};

} // namespace wr
