// The sound manager: saved volumes, sliders, and the log lines for sources or clips that are missing.
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "audio/SoundComponents.h"
#include "audio/SoundManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/world/World.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// A silent 16-bit mono WAV of `seconds` at 8000 Hz.
std::string silentWav(float seconds) {
    // Fractions of a frame are cut off. Half a second gives 4000 frames, or 8000 bytes of samples.
    const auto frames = static_cast<std::uint32_t>(seconds * 8000);
    std::string out;
    // WAV numbers are little-endian; writing them byte by byte gives the same file on any host.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xff); };
    auto u16 = [&](std::uint16_t v) { out += static_cast<char>(v & 0xff); out += static_cast<char>(v >> 8); };
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 8036 for a file of 8044 bytes at half a
    // second.
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    // Length of the format block, followed by PCM, one channel, the sample rate, bytes per second
    // (8000 x 2), bytes per frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    out += "data";
    u32(frames * 2);
    out.append(frames * 2, '\0');
    return out;
}

// Each name serves as the SoundManager's field, the object's id and the object's name, so it must
// match the field exactly; the tests look sources up by it too.
const char* kSources[] = {"BGSound", "ButtonSound", "LevelCompleteSound", "LevelFailSound", "LevelsRewardSound",
                          "FootStepSound", "CoinsSound", "SpellingPanelSound", "StartSound", "HitSound",
                          "PickupSound", "JumpSound", "LetterPickSource"};

// A scene named `name` with a sound manager. `clips`: each source carries the 0.5 s clip (the music
// loops and starts by itself); `sources`: the sources exist at all; `sliders`: which sliders exist.
std::string soundScene(bool sources, bool clips, const std::vector<std::string>& sliders) {
    // Every piece added starts with a comma. That stays valid JSON because the fields follow the
    // component's type and the objects follow "None", which is there even when nothing else is.
    std::string fields, objects;
    if (sources)
        for (std::string s : kSources) {
            fields += ", \"" + s + "\": \"#" + s + "\"";
            // The music's volume of 0.8 differs from the full volume and from the saved ones used
            // below, so a test can tell whether the manager has changed it.
            const bool music = s == "BGSound";
            objects += ", {\"id\": \"" + s + "\", \"name\": \"" + s + "\", \"components\": [{\"type\": \"AudioSource\"" +
                       (clips ? ", \"clip\": \"Sounds/tone\"" : "") + (music ? ", \"loop\": true, \"playOnAwake\": true, \"volume\": 0.8" : "") +
                       "}]}";
        }
    // The sliders start at 0.5, a value no test expects, so any expected value must have come from
    // the manager.
    for (const std::string& s : sliders) {
        fields += ", \"" + s + "\": \"#" + s + "\"";
        objects += ", {\"id\": \"" + s + "\", \"name\": \"" + s + "\", \"components\": [{\"type\": \"Slider\", \"value\": 0.5}]}";
    }
    // The sources come first so that the music has started when the sound manager is created.
    return R"({"format": 1, "objects": [{"id": "holder", "name": "Sources", "children": [{"id": "none", "name": "None"})" +
           objects + R"(]}, {"id": "sm", "name": "Sounds", "components": [{"type": "SoundManager")" + fields + "}]}]}";
}

const std::vector<std::string> kAllSliders = {"MusicSlider", "SoundSlider", "MusicSlider2", "SoundSlider2"};

class SoundManagerTest : public ::testing::Test {
protected:
    // Registers the sound components with the test world, so that the scene's "SoundManager" type
    // can be created.
    SoundManagerTest() : tw([](ComponentRegistry& r) { registerSoundComponents(r); }) {}
    void SetUp() override {
        // Instance is static and outlives a test, so it is cleared before and after each one.
        SoundManager::Instance.reset();
        // The clip "Sounds/tone" named in the scenes. The timing tests count on its length of half
        // a second.
        tw.writeAsset("Sounds/tone.wav", silentWav(0.5f));
    }
    // Runs before the fixture's members are destroyed, so Instance is let go while the world still
    // exists.
    void TearDown() override { SoundManager::Instance.reset(); }

    // Writes the scene afresh and loads it, so one test may call it several times with different
    // parts. Volumes that the sliders and the music should pick up must be saved before the call.
    SoundManager& load(bool sources, bool clips, const std::vector<std::string>& sliders = kAllSliders) {
        tw.writeAsset("Scenes/SoundTest.json", soundScene(sources, clips, sliders));
        EXPECT_TRUE(tw.world->loadSceneNow("SoundTest"));
        return *tw.world->find("Sounds")->getComponent<SoundManager>();
    }
    AudioSource& source(const std::string& name) { return *tw.world->find(name)->getComponent<AudioSource>(); }
    Slider& slider(const std::string& name) { return *tw.world->find(name)->getComponent<Slider>(); }

    TestWorld tw;
};

TEST_F(SoundManagerTest, WithNothingSavedEverythingIsAtFullVolume) {
    SoundManager& sm = load(true, true);
    EXPECT_EQ(SoundManager::Instance.get(), &sm);
    for (const auto& s : kAllSliders) EXPECT_EQ(slider(s).value, 1.0f) << s;
    EXPECT_EQ(source("BGSound").volume, 1.0f);
    // Set off the expected value first, so that the 1.0 below shows that playing sets the volume.
    source("ButtonSound").volume = 0.1f;
    sm.PlayButtonSound();
    EXPECT_EQ(source("ButtonSound").volume, 1.0f);
    EXPECT_TRUE(source("ButtonSound").isPlaying());
}

TEST_F(SoundManagerTest, SavedVolumesReachTheSlidersTheMusicAndEveryEffect) {
    tw.prefs->setFloat("Music", 0.6f);
    tw.prefs->setFloat("Sound", 0.3f);
    SoundManager& sm = load(true, true);
    EXPECT_EQ(slider("MusicSlider").value, 0.6f);
    EXPECT_EQ(slider("MusicSlider2").value, 0.6f);
    EXPECT_EQ(slider("SoundSlider").value, 0.3f);
    EXPECT_EQ(slider("SoundSlider2").value, 0.3f);
    EXPECT_EQ(source("BGSound").volume, 0.6f);

    // Pairs each effect's source with the call that should play it. The music is left out, as it
    // starts by itself and follows the other volume.
    const std::vector<std::pair<const char*, std::function<void()>>> effects = {
        {"ButtonSound", [&] { sm.PlayButtonSound(); }},         {"LevelCompleteSound", [&] { sm.PlayLevelCompleteSound(); }},
        {"LevelFailSound", [&] { sm.PlayLevelFailSound(); }},   {"LevelsRewardSound", [&] { sm.PlayLevelsRewardSound(); }},
        {"FootStepSound", [&] { sm.PlayFootStepSound(); }},     {"CoinsSound", [&] { sm.PlayCoinsSound(); }},
        {"SpellingPanelSound", [&] { sm.PlaySpellingPanelSound(); }}, {"StartSound", [&] { sm.PlayStartSound(); }},
        {"HitSound", [&] { sm.PlayHitSound(); }},               {"PickupSound", [&] { sm.PlayPickupSound(); }},
        {"JumpSound", [&] { sm.PlayJumpSound(); }},             {"LetterPickSource", [&] { sm.PlayLetterPickSound("Q"); }}};
    // No time passes between the call and the checks, so the half-second clip cannot have ended.
    for (const auto& [name, play] : effects) {
        play();
        EXPECT_TRUE(source(name).isPlaying()) << name;
        EXPECT_EQ(source(name).volume, 0.3f) << name;
    }
    // An empty log shows that no source or clip was reported missing along the way.
    EXPECT_TRUE(tw.world->log().lines().empty());
}

TEST_F(SoundManagerTest, TheFirstSlidersStoreTheVolumesAndTheSecondOnlyShowThem) {
    SoundManager& sm = load(true, true);
    slider("MusicSlider").setValue(0.25f);
    // The 1 is the fallback for a value never saved, so the check fails if the slider stored
    // nothing.
    EXPECT_EQ(tw.prefs->getFloat("Music", 1), 0.25f);
    EXPECT_EQ(source("BGSound").volume, 0.25f);

    slider("SoundSlider").setValue(0.4f);
    EXPECT_EQ(tw.prefs->getFloat("Sound", 1), 0.4f);
    // The new volume is checked on the effect after playing it, since effects take their volume
    // when they start.
    sm.PlayJumpSound();
    EXPECT_EQ(source("JumpSound").volume, 0.4f);

    // The second pair moves to 0.1, yet the saved 0.25 and 0.4 must stay.
    slider("MusicSlider2").setValue(0.1f);
    slider("SoundSlider2").setValue(0.1f);
    EXPECT_EQ(tw.prefs->getFloat("Music", 1), 0.25f);
    EXPECT_EQ(tw.prefs->getFloat("Sound", 1), 0.4f);
}

TEST_F(SoundManagerTest, LevelEndSoundsStopTheMusicAndRestartTheirClip) {
    SoundManager& sm = load(true, true);
    ASSERT_TRUE(source("BGSound").isPlaying());
    sm.PlayLevelCompleteSound();
    EXPECT_FALSE(source("BGSound").isPlaying());
    tw.seconds(0.3);
    sm.PlayLevelCompleteSound();
    tw.seconds(0.4);  // 0.7 s after the first start, 0.4 s after the second
    EXPECT_TRUE(source("LevelCompleteSound").isPlaying());
    // Now 0.9 s after the first start. The restart at 0.3 s made the clip end at 0.8 s.
    tw.seconds(0.2);
    EXPECT_FALSE(source("LevelCompleteSound").isPlaying());
    // The music loops, so it is silent only because it was stopped; the end of the effect does not
    // bring it back.
    EXPECT_FALSE(source("BGSound").isPlaying());
}

TEST_F(SoundManagerTest, CoinsPlayingAlreadyAreLeftAlone) {
    SoundManager& sm = load(true, true);
    sm.PlayCoinsSound();
    tw.seconds(0.3);
    // Saved directly, without a slider, while the clip has 0.2 s left. Had the next call set the
    // volume again, 0.2 would show below.
    tw.prefs->setFloat("Sound", 0.2f);
    sm.PlayCoinsSound();
    EXPECT_EQ(source("CoinsSound").volume, 1.0f) << "neither the volume";
    // 0.55 s after the first start, just past the clip's end; a restart at 0.3 s would have kept
    // it playing until 0.8 s.
    tw.seconds(0.25);
    EXPECT_FALSE(source("CoinsSound").isPlaying()) << "nor the clip was restarted";
    // With the clip over, the same call plays again and takes the saved 0.2.
    sm.PlayCoinsSound();
    EXPECT_EQ(source("CoinsSound").volume, 0.2f);
}

TEST_F(SoundManagerTest, SilentEffectsStillStart) {
    // A saved zero must count as a volume, not as nothing saved, which would mean full volume.
    tw.prefs->setFloat("Sound", 0.0f);
    SoundManager& sm = load(true, true);
    sm.PlayHitSound();
    EXPECT_TRUE(source("HitSound").isPlaying());
    EXPECT_EQ(source("HitSound").volume, 0.0f);
}

TEST_F(SoundManagerTest, WithoutTheMusicSliderTheMusicKeepsItsSceneVolume) {
    tw.prefs->setFloat("Music", 0.2f);
    // Only one slider exists, so the saved 0.2 must not reach the music: its volume is applied
    // only along with MusicSlider. The empty log shows that missing sliders are not reported.
    load(true, true, {"SoundSlider"});
    EXPECT_EQ(source("BGSound").volume, 0.8f);
    EXPECT_TRUE(tw.world->log().lines().empty());
}

struct MissingCase {
    // Takes the manager as an argument because the test loads two scenes, each with its own.
    std::function<void(SoundManager&)> play;
    // The message up to the scene's name; the test adds "SoundTest Scene!!!!!". This one is for a
    // source that is not set, the next for a source without a clip.
    const char* notAssigned;
    const char* noClip;
};

// Adds the parameter to the shared fixture, so the cases below run once each without affecting the
// plain tests.
class SoundManagerMissingTest : public SoundManagerTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(SoundManagerMissingTest, AMissingSourceOrClipIsReportedWithTheSceneName) {
    const MissingCase& c = GetParam();
    c.play(load(false, false));
    EXPECT_TRUE(tw.world->log().contains(std::string(c.notAssigned) + "SoundTest Scene!!!!!"));
    // Cleared so that the second check sees only lines from the second scene.
    tw.world->log().clear();
    c.play(load(true, false));
    EXPECT_TRUE(tw.world->log().contains(std::string(c.noClip) + "SoundTest Scene!!!!!"));
}

// The texts are matched literally and do not all follow the method names: the levels reward sound
// is reported as "Rock Sound", and the pickup sound is worded differently for a missing source
// than for a missing clip.
INSTANTIATE_TEST_SUITE_P(
    Effects, SoundManagerMissingTest,
    ::testing::Values(
        MissingCase{[](SoundManager& s) { s.PlayButtonSound(); }, "Button Sound Not Assigned in ", "Button Sound Clip Not Assigned in "},
        MissingCase{[](SoundManager& s) { s.PlayLevelCompleteSound(); }, "Level Complete Sound Not Assigned in ",
                    "Level Complete Sound Clip Not Assigned in "},
        MissingCase{[](SoundManager& s) { s.PlayLevelFailSound(); }, "Level Fail Sound Not Assigned in ",
                    "Level Fail Sound Clip Not Assigned in "},
        MissingCase{[](SoundManager& s) { s.PlayLevelsRewardSound(); }, "Rock Sound Not Assigned in ", "Rock Sound Clip Not Assigned in "},
        MissingCase{[](SoundManager& s) { s.PlaySpellingPanelSound(); }, "Spelling Panel Sound Not Assigned in ",
                    "Spelling Panel Sound Clip Not Assigned in "},
        MissingCase{[](SoundManager& s) { s.PlayFootStepSound(); }, "Foot Step Sound Not Assigned in ",
                    "Foot Step Sound Clip Not Assigned in "},
        MissingCase{[](SoundManager& s) { s.PlayCoinsSound(); }, "Coins Sound Not Assigned in ", "Coins Sound Clip Not Assigned in "},
        MissingCase{[](SoundManager& s) { s.PlayStartSound(); }, "Start Sound Not Assigned in ", "Start Sound Clip Not Assigned in "},
        MissingCase{[](SoundManager& s) { s.PlayHitSound(); }, "Hit Sound Not Assigned in ", "Hit Sound Clip Not Assigned in "},
        MissingCase{[](SoundManager& s) { s.PlayPickupSound(); }, "PickupSound Sound Not Assigned in ",
                    "Pickup Sound Clip Not Assigned in "},
        MissingCase{[](SoundManager& s) { s.PlayJumpSound(); }, "Jump Sound Not Assigned in ", "Jump Sound Clip Not Assigned in "},
        MissingCase{[](SoundManager& s) { s.PlayLetterPickSound("A"); }, "Letter Pick Sound Not Assigned in ",
                    "Letter Pick Sound Clip Not Assigned in "},
        MissingCase{[](SoundManager& s) { s.CheckAudioStatus(); }, "BG Sound Not Assigned in ", "BG Sound Clip Not Assigned in "}));

TEST_F(SoundManagerTest, ThePurchaseSoundPlaysNothing) {
    // With no sources, the other play calls would log a line here, so silence in the log shows
    // that this one looks for none.
    SoundManager& sm = load(false, false);
    // Drops whatever loading the scene has logged, leaving only what the call itself writes.
    tw.world->log().clear();
    sm.PlayPurchaseSound();
    EXPECT_TRUE(tw.world->log().lines().empty());
}

TEST_F(SoundManagerTest, TheNewestSoundManagerIsTheInstance) {
    load(true, true);
    Object* extra = tw.world->createObject("SecondSounds");
    // The new component takes over as soon as it is added, with no frame run in between, although
    // the scene's own manager still exists.
    auto* second = extra->addComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance.get(), second);
}

} // namespace
} // namespace wr::test
