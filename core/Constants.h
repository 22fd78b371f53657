#pragma once
// Process-wide constants of the game, and the names under which game code reads and writes the
// shared run-time state (stored, with its start values, in core/SharedState.h). Never
// instantiated; every field is read and written directly. A scene load does not reset them.
#include <array>
#include <string>

#include "core/SharedState.h"

namespace wr {

// What a level-state trigger does.
enum class GameStateHandler : int { LevelComplete = 0, LevelFail = 1 };
constexpr auto enumValues(GameStateHandler) {
    return std::array{GameStateHandler::LevelComplete, GameStateHandler::LevelFail};
}

struct Constants {
    Constants() = delete;

    // Tags.
    static inline const std::string PlayerTag = "Player";
    static inline const std::string GroundTag = "Ground";
    static inline const std::string RightBoundaryTag = "Right Boundary";
    static inline const std::string LeftBoundaryTag = "Left Boundary";
    static inline const std::string BlockerTag = "Blocker";

    // Preference store keys.
    static inline const std::string LevelNumberKey = "LevelNumber";
    static inline const std::string LevelNumberToShowKey = "Level Number To Show";
    static inline const std::string SelectedCharacterKey = "Selected Character";
    static inline const std::string CoinsKey = "Coins";
    static inline const std::string DiamondsKey = "Diamonds";
    // Coins of a payout not yet credited (icons still flying); moved into "Coins" as they land.
    static inline const std::string PendingCoinsKey = "Coins Pending";
    // Followed directly by the character index in decimal: "Purchased Character12".
    static inline const std::string PurchasedCharacterKey = "Purchased Character";
    static inline const std::string FirstTimeCheckKey = "First Time";
    static inline const std::string SoundKey = "Sound";
    static inline const std::string MusicKey = "Music";
    static inline const std::string UserConsentKey = "UserConsent";

    // Animation states.
    static inline const std::string IdleAnimation = "Idle";
    static inline const std::string ThinkingAnimation = "Thinking";
    static inline const std::string DanceAnimation = "Dance";
    static inline const std::string RunAnimation = "Run";
    static inline const std::string JumpAnimation = "Jump";
    static inline const std::string GameOverAnimation = "Defeat";
    static inline const std::string StumbleAnimation = "Stumble";

    // Scenes.
    static inline const std::string MainMenuScene = "MainMenu";
    static inline const std::string LoadingScene = "LoadingScene";
    static inline const std::string CharacterSelectionScene = "CharacterSelection";
    static inline const std::string GameScene = "Gameplay";
    static inline std::string& SceneToLoad = sharedState().SceneToLoad;

    // Texts.
    static inline const std::string SelectedTextMeassage = "Selected";
    static inline const std::string UnSelectedTextMeassage = "Select";
    static inline const std::string WaterMainTexture = "_MainTex";

    // External links: build settings (Assets/Settings/Links.json overrides them at start-up).
    static inline std::string& AccountLink = sharedState().AccountLink;
    static inline std::string& PrivacyPolicyLink = sharedState().PrivacyPolicyLink;
    static inline std::string& ThisGameLink = sharedState().ThisGameLink;

    // Tuning.
    static inline const int SlideSenitivity = 210;
    static inline const int TotalLevels = 6;
    static inline const float ConstantFactor = 30.0f;
    static inline const float ProgressionFactor = 0.8f;
    static inline const std::string InterDelayKey = "InterDelay";
    static inline const std::string MinWordLengthKey = "MinWordLength";
    static inline int& InterDelay = sharedState().InterDelay;
    static inline int& MinWordLength = sharedState().MinWordLength;

    // Shared run-time state.
    static inline bool& StopRunning = sharedState().StopRunning;
    static inline bool& IsJumping = sharedState().IsJumping;
    static inline bool& IsStumbling = sharedState().IsStumbling;
    static inline int& CurrentTrackIndex = sharedState().CurrentTrackIndex;
    static inline int& TrackPositionMultiplier = sharedState().TrackPositionMultiplier;
    static inline int& RewardCoinsOnLevelComplete = sharedState().RewardCoinsOnLevelComplete;

    // "Purchased Character" followed by the index, no separator, no leading zeros.
    static std::string purchasedCharacterKey(int index) { return PurchasedCharacterKey + std::to_string(index); }
};

} // namespace wr
