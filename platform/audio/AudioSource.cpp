#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClips.h"
#include "platform/scene/Host.h"

namespace wr {

namespace {
// Float sums of frame times land a hair short of a round clip length.
constexpr float kEndSlack = 1e-4f;
} // namespace

void AudioSource::play() {
    stop();
    if (clip.empty() || !isActiveAndEnabled()) return;
    auto info = world().audioClips().get(clip);  // a missing clip has been reported once already
    if (!info || info->length <= 0) return;
    length_ = info->length;
    remaining_ = length_;
    playing_ = true;
    if (AudioBackend* device = world().audio()) {
        voice_ = device->play(info->path, volume, loop);
        sentVolume_ = volume;
    }
}

void AudioSource::stop() {
    if (voice_ >= 0)
        if (AudioBackend* device = world().audio()) device->stop(voice_);
    voice_ = -1;
    playing_ = false;
    remaining_ = 0;
}

void AudioSource::setVolume(float v) {
    volume = v;
    forwardVolume();
}

void AudioSource::forwardVolume() {
    if (voice_ < 0 || volume == sentVolume_) return;
    if (AudioBackend* device = world().audio()) device->setVolume(voice_, volume);
    sentVolume_ = volume;
}

void AudioSource::onEnable() {
    world().registerAdvancer(*this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    world().unregisterAdvancer(*this);
}

void AudioSource::onAdvance(float dt) {
    if (!playing_) return;
    forwardVolume();
    remaining_ -= dt;
    if (remaining_ > kEndSlack) return;
    if (loop) {
        remaining_ = std::fmod(remaining_, length_) + length_;  // in (0, length]
        return;
    }
    // The device's voice has ended on its own; stopping it now could hit a reused voice id.
    voice_ = -1;
    playing_ = false;
    remaining_ = 0;
}

} // namespace wr
