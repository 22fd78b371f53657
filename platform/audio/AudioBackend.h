#pragma once
// What the front-end's sound device does for audio sources. Headless runs have none: sources
// still keep time (is-playing is true for the clip's length).
#include <string>

namespace wr {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a clip (an Assets-relative file such as "Sounds/jump.wav") on a voice; returns the voice id or -1.
    virtual int play(const std::string& clipPath, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
};

} // namespace wr
