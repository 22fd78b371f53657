/*
 * Declares the component that other code reaches through the static Instance to play sounds. Scene
 * data fills the source and slider refs by the names listed in reflect, and any of them may stay
 * unassigned. The public Play methods share the private helpers, which check a source, log what is
 * missing and apply the volume. Volumes are not stored as members; they are read from the
 * preferences on each use.
 */
#pragma once
// Every sound effect of the game is played through this component, at the saved effects volume;
// it also applies the saved music volume and keeps the volume sliders in line with the saved values.
#include <string>

#include "core/SharedState.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Slider.h"

namespace wr {

class SoundManager : public Component {
public:
    // The music source. It follows the music volume, not the effects volume, and is stopped by the
    // level complete and level fail sounds; nothing in this class starts it.
    Ref<AudioSource> BGSound;
    // This and the following sources are effects: each needs a non-empty clip, which is checked on
    // every play and not once at start.
    Ref<AudioSource> ButtonSound;
    Ref<AudioSource> LevelCompleteSound;
    Ref<AudioSource> LevelFailSound;
    Ref<AudioSource> LevelsRewardSound;
    Ref<AudioSource> FootStepSound;
    Ref<AudioSource> CoinsSound;
    Ref<AudioSource> SpellingPanelSound;
    Ref<AudioSource> StartSound;
    Ref<AudioSource> HitSound;
    Ref<AudioSource> PickupSound;
    Ref<AudioSource> JumpSound;
    Ref<AudioSource> LetterPickSource;
    // Set in onCreate, so it must not be relied on before then; a component created later takes
    // the place of an earlier one.
    static inline InstanceRef<SoundManager> Instance;
    // onCreate adds a listener to this slider and to SoundSlider.
    Ref<Slider> MusicSlider;
    Ref<Slider> SoundSlider;
    // The second pair only receives the saved values in CheckAudioStatus; onCreate adds no
    // listeners to it.
    Ref<Slider> MusicSlider2;
    Ref<Slider> SoundSlider2;

    void onCreate() override;

    // Can be called again at any time to refresh the sliders, because it adds no listeners and
    // saves nothing.
    void CheckAudioStatus();
    void MusicTuner(float SliderValue);
    void SoundTuner(float SliderValue);

    void PlayButtonSound();
    void PlayLevelCompleteSound();
    void PlayLevelFailSound();
    void PlayLevelsRewardSound();
    void PlaySpellingPanelSound();
    void PlayFootStepSound();
    void PlayPurchaseSound();
    void PlayCoinsSound();
    void PlayStartSound();
    void PlayHitSound();
    void PlayPickupSound();
    void PlayJumpSound();
    // The letter is accepted but every letter plays the same clip.
    void PlayLetterPickSound(std::string Letter);

    // The strings are the names by which fields and methods are found, so renaming one breaks data
    // that uses the old name. A new source, slider or bindable method needs its own entry here;
    // Instance and the private helpers are left out.
    static void reflect(TypeBuilder<SoundManager>& t) {
        t.field("BGSound", &SoundManager::BGSound)
            .field("ButtonSound", &SoundManager::ButtonSound)
            .field("LevelCompleteSound", &SoundManager::LevelCompleteSound)
            .field("LevelFailSound", &SoundManager::LevelFailSound)
            .field("LevelsRewardSound", &SoundManager::LevelsRewardSound)
            .field("FootStepSound", &SoundManager::FootStepSound)
            .field("CoinsSound", &SoundManager::CoinsSound)
            .field("SpellingPanelSound", &SoundManager::SpellingPanelSound)
            .field("StartSound", &SoundManager::StartSound)
            .field("HitSound", &SoundManager::HitSound)
            .field("PickupSound", &SoundManager::PickupSound)
            .field("JumpSound", &SoundManager::JumpSound)
            .field("LetterPickSource", &SoundManager::LetterPickSource)
            .field("MusicSlider", &SoundManager::MusicSlider)
            .field("SoundSlider", &SoundManager::SoundSlider)
            .field("MusicSlider2", &SoundManager::MusicSlider2)
            .field("SoundSlider2", &SoundManager::SoundSlider2)
            .method("CheckAudioStatus", &SoundManager::CheckAudioStatus)
            .method("MusicTuner", &SoundManager::MusicTuner)
            .method("SoundTuner", &SoundManager::SoundTuner)
            .method("PlayButtonSound", &SoundManager::PlayButtonSound)
            .method("PlayLevelCompleteSound", &SoundManager::PlayLevelCompleteSound)
            .method("PlayLevelFailSound", &SoundManager::PlayLevelFailSound)
            .method("PlayLevelsRewardSound", &SoundManager::PlayLevelsRewardSound)
            .method("PlaySpellingPanelSound", &SoundManager::PlaySpellingPanelSound)
            .method("PlayFootStepSound", &SoundManager::PlayFootStepSound)
            .method("PlayPurchaseSound", &SoundManager::PlayPurchaseSound)
            .method("PlayCoinsSound", &SoundManager::PlayCoinsSound)
            .method("PlayStartSound", &SoundManager::PlayStartSound)
            .method("PlayHitSound", &SoundManager::PlayHitSound)
            .method("PlayPickupSound", &SoundManager::PlayPickupSound)
            .method("PlayJumpSound", &SoundManager::PlayJumpSound)
            .method("PlayLetterPickSound", &SoundManager::PlayLetterPickSound);
    }

private:
    // One effect: the source must be assigned and carry a clip; then it plays at the saved volume.
    struct Effect {
        // Both texts end in "in " because logMissing appends the scene name directly. They are
        // plain pointers and are not owned, so pass string literals.
        const char* notAssigned;
        const char* noClip;
    };
    // Logs the matching message itself when it returns false, so callers simply return.
    bool checkSource(const Ref<AudioSource>& source, const Effect& messages);
    // stopsMusic is true only for the level complete and level fail sounds.
    void playEffect(const Ref<AudioSource>& source, const Effect& messages, bool stopsMusic = false);
    void logMissing(const char* prefix);
    void stopMusic();
    // Reads the preferences on every call, which is why a new slider value needs no further notice
    // to the effects.
    float soundVolume();
    float musicVolume();
};

} // namespace wr
