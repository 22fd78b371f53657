#pragma once
// An audio source: a clip, a volume, play from the start, stop, is-playing (true for the clip's
// length in game time, also headless; a looping source plays until stopped). The sound device, if
// the world has one, gets the plays, stops and volume changes. A disabled source is silent and
// cannot be played; playOnAwake plays it each time it is enabled.
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class AudioSource : public Component {
public:
    std::string clip;  // "Sounds/jump"
    float volume = 1.0f;  // writes to the field reach the device on the next frame; setVolume at once
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    void setVolume(float v);

    void onEnable() override;
    void onDisable() override;
    void onAdvance(float dt) override;

    static void reflect(TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip).field("volume", &AudioSource::volume).field("loop", &AudioSource::loop)
            .field("playOnAwake", &AudioSource::playOnAwake);
    }

private:
    void forwardVolume();

    bool playing_ = false;
    float remaining_ = 0;
    int voice_ = -1;
    float sentVolume_ = 1.0f;  // the volume the device last got
    float length_ = 0;
};

} // namespace wr
