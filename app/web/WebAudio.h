#pragma once
// The game's sound in the browser, through the Web Audio interface: each audio source's clip
// plays on a voice of its own with its volume. Does: WAV clips read from the packed content and
// decoded once (a voice asked for before its clip is decoded starts when it is), looping, stop,
// volume changes. Does not: 3D positioning, streaming.
//
// Browsers start an audio context suspended until the player does something: the page creates it
// when Play is pressed (Module.page.audioContext), and it is resumed on every touch's end, click
// or key press (a touch's start does not count as such a gesture in Chrome), and suspended while
// the page is hidden. Without Web Audio every call is a no-op and the game says so once.
#include <filesystem>
#include <set>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace wr {

class Log;

class WebAudio final : public AudioBackend {
public:
    WebAudio(std::filesystem::path assetsRoot, Log& log);
    bool available() const { return available_; }

    int play(const std::string& clipPath, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;

private:
    std::filesystem::path root_;
    Log& log_;
    bool available_ = false;
    int nextVoice_ = 1;
    std::set<std::string> missing_; // clips already said to be missing
};

} // namespace wr
