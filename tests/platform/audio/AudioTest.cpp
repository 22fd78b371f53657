// Audio sources keep time without a sound device: is-playing lasts exactly the clip length read
// from the WAV header; loop, stop, restart, volume and disabling reach the device when there is one;
// missing and broken clips are reported once.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// A PCM WAV file with silent samples; an odd-sized chunk before the data checks chunk padding.
std::string wavFile(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::uint32_t frames,
                    bool withData = true) {
    std::string out;
    // WAV numbers are little-endian, so the lowest byte goes first.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out += char(v >> (8 * i) & 0xff); };
    auto u16 = [&](std::uint16_t v) { out += char(v & 0xff); out += char(v >> 8); };
    // Bytes for one sample across all channels: 2 channels of 16 bits give 4. Length in seconds is
    // data bytes / (rate * block), which comes back to frames / rate.
    const std::uint16_t block = std::uint16_t(channels * bits / 8);
    const std::uint32_t dataBytes = frames * block;
    out += "RIFF";
    u32(0);  // patched below
    out += "WAVEfmt ";
    // A plain PCM format chunk has 16 bytes and format tag 1.
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * block);
    u16(block);
    u16(bits);
    out += "LIST";
    // The size says 3, but chunks start on even offsets, so a fourth byte follows. A reader that
    // skips only 3 would look for "data" one byte too early.
    u32(3);
    out += std::string("abc") + '\0';
    if (withData) {
        out += "data";
        u32(dataBytes);
        out += std::string(dataBytes, '\0');
    }
    // The RIFF size leaves out its own 8-byte header. With 22050 bytes of samples the file has 56
    // + 22050 bytes and this is 22098.
    const std::uint32_t riff = std::uint32_t(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = char(riff >> (8 * i) & 0xff);
    return out;
}

// Writes every call down as text, so a test can compare the whole conversation with the device,
// order included. Voices count up from 7, so the number in a stop or volume line shows which play
// it belongs to.
class FakeDevice : public AudioBackend {
public:
    std::vector<std::string> calls;
    int play(const std::string& clipPath, float volume, bool loop) override {
        calls.push_back("play " + clipPath + " " + num(volume) + (loop ? " loop" : ""));
        return nextVoice++;
    }
    void stop(int voice) override { calls.push_back("stop " + std::to_string(voice)); }
    void setVolume(int voice, float volume) override {
        calls.push_back("volume " + std::to_string(voice) + " " + num(volume));
    }
    int nextVoice = 7;

private:
    static std::string num(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
};

class Audio : public ::testing::Test {
protected:
    FakeDevice device;  // outlives the world
    TestWorld tw;

    // Sets the clip but does not start it; the tests call play themselves. The object belongs to
    // the world, so the pointer is good only as long as tw lives.
    AudioSource* source(const std::string& clip, bool loop = false) {
        auto* s = tw.world->createObject("source")->addComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& l : tw.world->log().lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
};

// One WAV layout with the length it should yield. dt is the frame step used to play it and divides
// the length evenly.
struct ClipCase {
    const char* name;
    std::uint32_t rate;
    std::uint16_t channels, bits;
    std::uint32_t frames;
    float seconds;
    float dt;
};
// gtest finds this by argument lookup and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class ClipLengths : public Audio, public ::testing::WithParamInterface<ClipCase> {};

// No device is set here, so the end of the clip can come only from the length in the header and
// the time passed in frames.
TEST_P(ClipLengths, ComeFromTheHeaderAndBoundIsPlaying) {
    const ClipCase& c = GetParam();
    tw.writeAsset("Sounds/tone.wav", wavFile(c.rate, c.channels, c.bits, c.frames));
    auto info = tw.world->audioClips().get("Sounds/tone");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->path, "Sounds/tone.wav");
    EXPECT_NEAR(info->length, c.seconds, 1e-6);

    AudioSource* s = source("Sounds/tone");
    s->play();
    // Adding 0.5 rounds to the nearest whole number, as the float division may land just below it.
    // 0.5 s at 1/60 s gives 30 frames: still playing after 29, over after 30.
    const int frames = static_cast<int>(c.seconds / c.dt + 0.5f);
    tw.frames(frames - 1, c.dt);
    EXPECT_TRUE(s->isPlaying()) << "one frame before the end";
    tw.frames(1, c.dt);
    EXPECT_FALSE(s->isPlaying()) << "at the end";
    EXPECT_TRUE(errors().empty());
}

// The lengths are frames / rate: 11025 / 22050 = 0.5, 2000 / 8000 = 0.25 and 4410 / 44100 = 0.1.
// Channels and sample width vary so that a reader that ignores either gets a wrong length.
INSTANTIATE_TEST_SUITE_P(Cases, ClipLengths,
                         ::testing::Values(ClipCase{"mono16", 22050, 1, 16, 11025, 0.5f, 1 / 60.0f},
                                           ClipCase{"stereo8", 8000, 2, 8, 2000, 0.25f, 0.05f},
                                           ClipCase{"stereo16", 44100, 2, 16, 4410, 0.1f, 0.02f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(AudioAssets, EveryGameSoundHasALength) {
    TestWorld tw(std::filesystem::path(WR_ASSETS_DIR));
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(tw.assetsDir() / "Sounds")) {
        if (e.path().extension() != ".wav") continue;
        auto info = tw.world->audioClips().get("Sounds/" + e.path().stem().string());
        ASSERT_TRUE(info) << e.path();
        EXPECT_GT(info->length, 0.05f) << e.path();
        ++count;
    }
    // Without this, a folder with no WAV files would pass the loop unchecked.
    EXPECT_GT(count, 0);
    EXPECT_NEAR(tw.world->audioClips().get("Sounds/jump")->length, 0.55f, 0.01f);
    EXPECT_NEAR(tw.world->audioClips().get("Sounds/music_loop")->length, 30.0f, 0.01f);
}

TEST_F(Audio, LoopRestartVolumeAndStopReachTheDevice) {
    tw.world->setAudio(&device);
    tw.writeAsset("Sounds/tone.wav", wavFile(8000, 1, 16, 800));  // 0.1 s
    AudioSource* s = source("Sounds/tone", true);
    s->volume = 0.5f;
    s->play();
    // 20 frames of 0.02 s make 0.4 s. The device was told to loop at the start, so going round
    // adds no calls to the list below.
    tw.frames(20, 0.02f);  // four rounds
    EXPECT_TRUE(s->isPlaying());

    s->setVolume(0.25f);
    s->volume = 0.75f;  // a plain field write goes out on the next frame
    tw.frames(1, 0.02f);
    // Playing again first stops voice 7 and then starts voice 8 with the volume in force by now,
    // 0.75. The stop that follows therefore has to name 8.
    s->play();  // from the start again
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    tw.frames(10, 0.02f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(device.calls, (std::vector<std::string>{"play Sounds/tone.wav 0.5 loop", "volume 7 0.25", "volume 7 0.75",
                                                      "stop 7", "play Sounds/tone.wav 0.75 loop", "stop 8"}));
}

TEST_F(Audio, AClipEndingByItselfIsNotStoppedOnTheDevice) {
    tw.world->setAudio(&device);
    tw.writeAsset("Sounds/tone.wav", wavFile(8000, 1, 16, 800));
    AudioSource* s = source("Sounds/tone");
    s->play();
    // 0.2 s pass and the clip lasts 0.1 s, so it has ended by itself. The source must forget its
    // voice at that point, or the stop and the disabling below would send "stop 7".
    tw.frames(10, 0.02f);
    EXPECT_FALSE(s->isPlaying());
    s->stop();
    s->object().setActive(false);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"play Sounds/tone.wav 1"})) << "voice 7 may belong to another sound now";
}

TEST_F(Audio, PlayOnAwakePlaysOnEveryEnableAndDisablingStops) {
    tw.world->setAudio(&device);
    tw.writeAsset("Sounds/tone.wav", wavFile(8000, 1, 16, 4000));  // 0.5 s
    tw.writeAsset("Scenes/S.json", R"({"format": 1, "objects": [{"id": "music", "components": [
        {"type": "AudioSource", "clip": "Sounds/tone", "volume": 0.5, "playOnAwake": true}]}]})");
    ASSERT_TRUE(tw.world->loadSceneNow("S"));
    auto* s = tw.world->find("music")->getComponent<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    // 0.4 s of the 0.5 s clip have passed, so it is still playing and disabling has to stop voice
    // 7.
    tw.frames(20, 0.02f);
    s->object().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_FALSE(s->isPlaying()) << "a disabled source cannot play";
    s->object().setActive(true);
    // 24 frames are 0.48 s, just short of the end; the next one reaches 0.5 s. Had the clip
    // resumed at 0.4 s, it would have ended after 5 frames.
    tw.frames(24, 0.02f);
    EXPECT_TRUE(s->isPlaying()) << "enabling again played it from the start";
    tw.frames(1, 0.02f);
    EXPECT_FALSE(s->isPlaying());
    // The play on the disabled source left no trace, and the second clip ran out by itself, so
    // there is no "stop 8".
    EXPECT_EQ(device.calls, (std::vector<std::string>{"play Sounds/tone.wav 0.5", "stop 7", "play Sounds/tone.wav 0.5"}));
}

struct BadClip {
    const char* name;
    const char* clip;
    const char* file;  // Assets-relative file to write, nullptr for none
    // A std::string because WAV data holds NUL bytes, at which a char pointer would end.
    std::string content;
    // A piece of text the error must contain, next to the clip name.
    const char* reason;
};
void PrintTo(const BadClip& c, std::ostream* os) { *os << c.name; }

class BadClips : public Audio, public ::testing::WithParamInterface<BadClip> {};

TEST_P(BadClips, AreReportedOnceAndDoNotPlay) {
    const BadClip& c = GetParam();
    tw.world->setAudio(&device);
    if (c.file) tw.writeAsset(c.file, c.content);
    AudioSource* s = source(c.clip);
    s->play();
    // The second call meets the same broken clip and must not add another error.
    s->play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device.calls.empty());
    ASSERT_EQ(errors().size(), 1u);
    const std::string err = errors()[0];
    EXPECT_NE(err.find(c.clip), std::string::npos) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
}

// "noData" has a valid format chunk but no samples chunk at all. "noFolder" expects the message to
// mention the path with its folder, and "leavesAssets" is turned down for its path, not as a file
// that was not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadClips,
    ::testing::Values(BadClip{"missing", "Sounds/nope", nullptr, "", "not found"},
                      BadClip{"notWav", "Sounds/junk", "Sounds/junk.wav", "just some text, not audio", "RIFF/WAVE"},
                      BadClip{"noData", "Sounds/cut", "Sounds/cut.wav", wavFile(8000, 1, 16, 0, false), "no data chunk"},
                      BadClip{"noFolder", "jump", nullptr, "", "Sounds/jump"},
                      BadClip{"leavesAssets", "../secret", nullptr, "", "refused"}),
    [](const auto& tc) { return std::string(tc.param.name); });

} // namespace
} // namespace wr::test
