#pragma once
// An audio source: a clip, a volume, play from the start, stop, is-playing (true for the clip's
// length, also headless).
#include <string>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class AudioSource : public Component {
public:
    std::string clip;  // "Sounds/jump"
    float volume = 1.0f;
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
    bool playing_ = false;
    float remaining_ = 0;
    int voice_ = -1;
};

} // namespace wr
