/*
 * Plays clips on SDL_mixer channels but hands out its own voice numbers, because a channel is
 * reused once its sound ends. play() loads a clip on first use and records the channel and chunk
 * of the new voice. stop() and setVolume() touch a channel only while it still plays that voice's
 * chunk. If the device did not open, play() returns -1 and no voice exists for the others to find.
 */
#include "app/desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace wr {

MixerAudio::MixerAudio(std::filesystem::path assetsRoot, Log& log) : root_(std::move(assetsRoot)), log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        log_.engineError(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
        return;
    }
    Mix_AllocateChannels(32);
    open_ = true;
}

// Channels halt before their chunks are freed, and the chunks go before the mixer closes. Clips
// that failed to load are null entries.
MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& clipPath) {
    auto it = chunks_.find(clipPath);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV((root_ / clipPath).string().c_str());
    if (!c) log_.engineError("sound " + clipPath + " cannot be played: " + Mix_GetError());
    chunks_[clipPath] = c;  // remembered even when missing, so the error shows once
    return c;
}

// The same clip restarted on this channel would pass both tests, so play() drops older voices on
// the channel it was given.
bool MixerAudio::live(const Voice& v) const {
    return Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk;
}

// Clamping comes first, so 0.5 gives 64 of 128 and 1.7 gives 128.
static int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

int MixerAudio::play(const std::string& clipPath, float volume, bool loop) {
    if (!open_) return -1;
    Mix_Chunk* c = chunk(clipPath);
    if (!c) return -1;
    // The first -1 asks for any free channel; with all 32 busy the call fails and the sound is
    // dropped.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return -1;
    Mix_Volume(channel, mixVolume(volume));
    // Forget voices whose channel has moved on.
    for (auto it = voices_.begin(); it != voices_.end();)
        it = (it->second.channel == channel || !live(it->second)) ? voices_.erase(it) : std::next(it);
    const int id = nextVoice_++;
    voices_[id] = {channel, c};
    return id;
}

void MixerAudio::stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (live(it->second)) Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void MixerAudio::setVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end() && live(it->second)) Mix_Volume(it->second.channel, mixVolume(volume));
}

} // namespace wr
