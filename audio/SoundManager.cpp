/*
 * Plays effects on assigned audio sources and ties the volume sliders to the saved preferences.
 * onCreate publishes the shared Instance, connects two sliders and then brings sliders and music
 * in line with the saved volumes. A slider change goes through a tuner method into the
 * preferences, and each effect reads its volume back from there just before it plays. Sources pass
 * checkSource first, so a missing source or clip gives an error in the log and no sound.
 */
#include "audio/SoundManager.h"

#include "core/Constants.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Host.h"

namespace wr {

void SoundManager::onCreate() {
    Instance = ref<SoundManager>();
    // The listeners hold this ref rather than a raw this, and look the component up on each
    // change; when the lookup gives null, the change is ignored.
    Ref<SoundManager> self = Instance;
    if (Slider* music = MusicSlider.get())
        music->onValueChanged.addValueListener([self](float v) {
            if (SoundManager* s = self.get()) s->MusicTuner(v);
        });
    if (Slider* sound = SoundSlider.get())
        sound->onValueChanged.addValueListener([self](float v) {
            if (SoundManager* s = self.get()) s->SoundTuner(v);
        });
    // Runs last, once Instance and the listeners are in place; the values it sets must not come
    // back through those listeners as user changes.
    CheckAudioStatus();
}

void SoundManager::CheckAudioStatus() {
    // The background source is checked and given its volume only when MusicSlider is assigned; the
    // other sliders are each optional on their own.
    if (Slider* music = MusicSlider.get()) {
        // Set without notifying, since a notification would run MusicTuner and write the value
        // just read back to the preferences.
        music->setValueWithoutNotify(musicVolume());
        AudioSource* bg = BGSound.get();
        if (!bg) logMissing("BG Sound Not Assigned in ");
        else if (bg->clip.empty()) logMissing("BG Sound Clip Not Assigned in ");
        else bg->setVolume(musicVolume());
    }
    if (Slider* sound = SoundSlider.get()) sound->setValueWithoutNotify(soundVolume());
    if (Slider* sound2 = SoundSlider2.get()) sound2->setValueWithoutNotify(soundVolume());
    if (Slider* music2 = MusicSlider2.get()) music2->setValueWithoutNotify(musicVolume());
}

// Saves first, so the choice is kept even when no background source is assigned, then changes the
// music's volume at once.
void SoundManager::MusicTuner(float SliderValue) {
    world().prefs().setFloat(Constants::MusicKey, SliderValue);
    if (AudioSource* bg = BGSound.get()) bg->setVolume(SliderValue);
}

// Saving is enough here: playEffect and PlayCoinsSound read the saved volume whenever they start a
// sound.
void SoundManager::SoundTuner(float SliderValue) { world().prefs().setFloat(Constants::SoundKey, SliderValue); }

void SoundManager::PlayButtonSound() {
    playEffect(ButtonSound, {"Button Sound Not Assigned in ", "Button Sound Clip Not Assigned in "});
}

void SoundManager::PlayLevelCompleteSound() {
    // The final true stops the background music, but only once the source has passed its check;
    // with a missing clip the music plays on.
    playEffect(LevelCompleteSound,
               {"Level Complete Sound Not Assigned in ", "Level Complete Sound Clip Not Assigned in "}, true);
}

void SoundManager::PlayLevelFailSound() {
    playEffect(LevelFailSound, {"Level Fail Sound Not Assigned in ", "Level Fail Sound Clip Not Assigned in "},
               true);
}

void SoundManager::PlayLevelsRewardSound() {
    playEffect(LevelsRewardSound, {"Rock Sound Not Assigned in ", "Rock Sound Clip Not Assigned in "});
}

void SoundManager::PlaySpellingPanelSound() {
    playEffect(SpellingPanelSound,
               {"Spelling Panel Sound Not Assigned in ", "Spelling Panel Sound Clip Not Assigned in "});
}

void SoundManager::PlayFootStepSound() {
    playEffect(FootStepSound, {"Foot Step Sound Not Assigned in ", "Foot Step Sound Clip Not Assigned in "});
}

// Buying a character has no sound of its own (it plays the purchase effect's particles), and no
// scene calls this; it stays for scenes that bind it, and plays nothing.
void SoundManager::PlayPurchaseSound() {}

// The coins clip is never restarted while it plays: a burst of coins is one cascade.
void SoundManager::PlayCoinsSound() {
    if (!checkSource(CoinsSound, {"Coins Sound Not Assigned in ", "Coins Sound Clip Not Assigned in "})) return;
    if (CoinsSound->isPlaying()) return;
    // Set only when a new cascade starts, so a slider change made during one is heard from the
    // next.
    CoinsSound->setVolume(soundVolume());
    CoinsSound->play();
}

void SoundManager::PlayStartSound() {
    playEffect(StartSound, {"Start Sound Not Assigned in ", "Start Sound Clip Not Assigned in "});
}

void SoundManager::PlayHitSound() {
    playEffect(HitSound, {"Hit Sound Not Assigned in ", "Hit Sound Clip Not Assigned in "});
}

void SoundManager::PlayPickupSound() {
    playEffect(PickupSound, {"PickupSound Sound Not Assigned in ", "Pickup Sound Clip Not Assigned in "});
}

void SoundManager::PlayJumpSound() {
    playEffect(JumpSound, {"Jump Sound Not Assigned in ", "Jump Sound Clip Not Assigned in "});
}

void SoundManager::PlayLetterPickSound(std::string Letter) {
    playEffect(LetterPickSource, {"Letter Pick Sound Not Assigned in ", "Letter Pick Sound Clip Not Assigned in "});
}

// Tests the source before its clip, so at most one message is logged per call. Callers may use the
// source directly after true.
bool SoundManager::checkSource(const Ref<AudioSource>& source, const Effect& messages) {
    const AudioSource* s = source.get();
    if (!s) {
        logMissing(messages.notAssigned);
        return false;
    }
    if (s->clip.empty()) {
        logMissing(messages.noClip);
        return false;
    }
    return true;
}

// The order matters: the check comes before stopMusic and before source is dereferenced, and the
// volume is set before play so that the clip starts at the saved level.
void SoundManager::playEffect(const Ref<AudioSource>& source, const Effect& messages, bool stopsMusic) {
    if (!checkSource(source, messages)) return;
    if (stopsMusic) stopMusic();
    source->setVolume(soundVolume());
    source->play();
}

// "<prefix><scene> Scene!!!!!", e.g. "Button Sound Not Assigned in Gameplay Scene!!!!!".
void SoundManager::logMissing(const char* prefix) {
    world().log().error(prefix + world().activeSceneName() + " Scene!!!!!");
}

void SoundManager::stopMusic() {
    if (AudioSource* bg = BGSound.get()) bg->stop();
}

// The fallback 1.0f applies until a volume has been saved.
float SoundManager::soundVolume() { return world().prefs().getFloat(Constants::SoundKey, 1.0f); }

float SoundManager::musicVolume() { return world().prefs().getFloat(Constants::MusicKey, 1.0f); }

} // namespace wr
