/*
 * Plays clips through small JavaScript functions that keep a table of voices and a table of
 * decoded clips on the page. The C++ side checks that the file exists, hands out voice numbers and
 * clamps volumes; the number is the only link between the two sides. Decoding finishes later, so a
 * voice can be stopped or change volume before it has made a sound.
 */
#include "app/web/WebAudio.h"

#include <algorithm>
#include <system_error>

#include <emscripten.h>

#include "platform/log/Log.h"

namespace {

// Voices live in Module.page.voices by number; clips in Module.page.clips by path, decoded once.
EM_JS(int, wr_audio_open, (), {
    const ctx = Module.page.audioContext();
    if (!ctx) return 0;
    Module.page.clips = Module.page.clips || {};
    Module.page.voices = Module.page.voices || {};
    return 1;
});

EM_JS(void, wr_audio_play, (int voice, const char* pathText, float volume, int loop), {
    /* Sound never stops the game: whatever goes wrong here is only written to the console. */
    const path = UTF8ToString(pathText);
    try {
        const page = Module.page;
        const ctx = page.audioContext();
        const v = {gain: ctx.createGain(), source: null, loop: !!loop, stopped: false};
        v.gain.gain.value = volume;
        v.gain.connect(ctx.destination);
        // Registered before the clip is ready, so that wr_audio_stop and wr_audio_volume find the
        // voice while it waits.
        page.voices[voice] = v;
        // Runs at once or after decoding. A voice stopped in the meantime is skipped; one that
        // plays to its end removes itself from the table.
        const start = (buffer) => {
            if (v.stopped || !buffer) return;
            v.source = ctx.createBufferSource();
            v.source.buffer = buffer;
            v.source.loop = v.loop;
            v.source.connect(v.gain);
            v.source.onended = () => {
                if (v.loop) return;
                v.gain.disconnect();
                delete page.voices[voice];
            };
            v.source.start();
        };
        let clip = page.clips[path];
        if (!clip) {
            // Stored before decoding starts, so a second play of the same path joins the waiting
            // list instead of decoding again.
            clip = page.clips[path] = {buffer: null, waiting: []};
            const bytes = FS.readFile(path);
            // decodeAudioData takes its buffer away from the caller, so it is given a copy of
            // exactly the file's bytes.
            ctx.decodeAudioData(bytes.slice().buffer).then((buffer) => {
                clip.buffer = buffer;
                clip.waiting.forEach((go) => go(buffer));
                clip.waiting = [];
            }, (e) => {
                console.error("sound " + path + " cannot be decoded: " + e);
                clip.waiting = [];
            });
        }
        if (clip.buffer) start(clip.buffer);
        else clip.waiting.push(start);
    } catch (e) {
        console.error("sound " + path + " cannot be played: " + e);
    }
});

EM_JS(void, wr_audio_stop, (int voice), {
    const v = Module.page.voices[voice];
    if (!v) return;
    v.stopped = true;
    try {
        if (v.source) v.source.stop();
    } catch (e) {
        /* never started, or already over */
    }
    v.gain.disconnect();
    delete Module.page.voices[voice];
});

EM_JS(void, wr_audio_volume, (int voice, float volume), {
    const v = Module.page.voices[voice];
    if (v) v.gain.gain.value = volume;
});

} // namespace

namespace wr {

WebAudio::WebAudio(std::filesystem::path assetsRoot, Log& log) : root_(std::move(assetsRoot)), log_(log) {
    available_ = wr_audio_open() != 0;
    if (!available_) log_.engineError("sound: this browser has no Web Audio; the game runs silent");
}

int WebAudio::play(const std::string& clipPath, float volume, bool loop) {
    if (!available_) return -1;
    const std::filesystem::path file = root_ / clipPath;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        // insert reports true only the first time, so a missing clip is logged once however often
        // it is asked for.
        if (missing_.insert(clipPath).second) log_.engineError("sound " + clipPath + " cannot be played: no such file");
        return -1;
    }
    // Numbers start at 1 and are not reused, so the -1 of a failed play is ignored by stop and
    // setVolume, and a late stop cannot hit a newer voice.
    const int voice = nextVoice_++;
    wr_audio_play(voice, file.c_str(), std::clamp(volume, 0.0f, 1.0f), loop ? 1 : 0);
    return voice;
}

void WebAudio::stop(int voice) {
    if (available_ && voice > 0) wr_audio_stop(voice);
}

void WebAudio::setVolume(int voice, float volume) {
    if (available_ && voice > 0) wr_audio_volume(voice, std::clamp(volume, 0.0f, 1.0f));
}

} // namespace wr
