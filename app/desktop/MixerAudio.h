#pragma once
// The sound device through SDL2_mixer: every audio source's clip on its own channel with its
// volume. Does: WAV clips (loaded once), looping, stop, volume changes. Does not: 3D positioning,
// streaming (the music loop is a small WAV). Without an audio device every call is a no-op and the
// game says so once in the log.
#include <filesystem>
#include <map>
#include <string>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace wr {

class Log;

class MixerAudio final : public AudioBackend {
public:
    MixerAudio(std::filesystem::path assetsRoot, Log& log);
    ~MixerAudio() override;
    bool available() const { return open_; }

    int play(const std::string& clipPath, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;

private:
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };
    Mix_Chunk* chunk(const std::string& clipPath);
    bool live(const Voice& v) const;

    std::filesystem::path root_;
    Log& log_;
    bool open_ = false;
    int nextVoice_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, Voice> voices_;
};

} // namespace wr
