#pragma once
// The process-wide state that the game's components share during a run, declared once with its
// start values. Game code reads it under the names the design gives (Constants::StopRunning,
// LetterPick::LetterCount, GameManager::Instance, ...); those are references into this one place.
//
// A scene load leaves everything here as it is (that is how SceneToLoad carries the next scene
// into the loading scene). resetSharedState() puts every value back as a new process starts with
// it, and clears every singleton slot: a slot joins that reset by being declared as an
// InstanceRef, with no list to keep by hand.
#include <chrono>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

namespace wr {

struct SharedState {
    // The scene that the loading scene loads next.
    std::string SceneToLoad = "Gameplay";

    // External links: build settings (Assets/Settings/Links.json overrides them at start-up).
    std::string AccountLink = "https://games.example.org/wordrunner-studio";
    std::string PrivacyPolicyLink = "https://games.example.org/wordrunner/privacy";
    std::string ThisGameLink = "market://details?id=org.example.wordrunner";

    // Remotely configured at start-up.
    int InterDelay = 20;
    int MinWordLength = 3;

    // The run of a level.
    bool StopRunning = true;
    bool IsJumping = false;
    bool IsStumbling = false;
    int CurrentTrackIndex = 0;
    int TrackPositionMultiplier = 0;
    int RewardCoinsOnLevelComplete = 0;

    // Letters held by the character (its health).
    int LetterCount = 0;

    // The ad manager's pacing, in UTC: when the foreground check last let an app-open ad
    // through, and when the last interstitial was closed. They start at the earliest date-time,
    // so the first check of each pause passes.
    std::chrono::system_clock::time_point Time1ForAds = std::chrono::system_clock::time_point::min();
    std::chrono::system_clock::time_point TimeForInterAds = std::chrono::system_clock::time_point::min();

    // The event analytics service has confirmed that it can be used; never cleared in a run.
    bool metrixInitialized = false;
};

// The one instance of the shared state.
SharedState& sharedState();

// Everything back to a new process's values, singleton slots cleared.
void resetSharedState();

// A singleton's Instance slot: a Ref that resetSharedState() clears.
class InstanceSlot {
public:
    virtual void clear() = 0;

protected:
    InstanceSlot();
    ~InstanceSlot() = default;
};

template <class T>
class InstanceRef final : public Ref<T>, public InstanceSlot {
public:
    InstanceRef() = default;
    InstanceRef& operator=(const Ref<T>& r) {
        Ref<T>::operator=(r);
        return *this;
    }
    void clear() override { Ref<T>::reset(); }
};

} // namespace wr
