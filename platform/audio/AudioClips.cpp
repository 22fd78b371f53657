/*
 * Finds out how long a WAV clip plays by reading its chunk headers, not its samples. get answers
 * from the cache or calls load, which checks the name, resolves the path, checks the file and then
 * has readWavLength walk the chunks. Each failure ends in an empty result.
 */
#include "platform/audio/AudioClips.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/file/RegularFile.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace wr {

namespace {

// Builds the value byte by byte, lowest first, so it doesn't depend on the machine's byte order or
// alignment.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

struct WavLength {
    float seconds = 0;
    std::string error;  // empty when the header was read
};

// Walks the RIFF chunks for the format and the size of the sample data.
WavLength readWavLength(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {0, "cannot be opened"};
    in.seekg(0, std::ios::end);
    const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return {0, "is not a RIFF/WAVE file"};

    std::uint32_t sampleRate = 0, blockAlign = 0;
    std::uint64_t dataBytes = 0;
    bool haveFormat = false, haveData = false;
    unsigned char head[8];
    // Stops once both chunks are found, in either order; other chunks are skipped by their size.
    while (!(haveFormat && haveData) && in.read(reinterpret_cast<char*>(head), 8)) {
        const std::uint32_t size = le32(head + 4);
        const std::uint64_t body = static_cast<std::uint64_t>(in.tellg());
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return {0, "has a broken fmt chunk"};
            const std::uint16_t channels = le16(fmt + 2), bits = le16(fmt + 14);
            sampleRate = le32(fmt + 4);
            blockAlign = le16(fmt + 12);
            // Falls back to whole bytes per sample: 2 channels of 16 bits give 2 * 2 = 4.
            if (blockAlign == 0) blockAlign = channels * ((bits + 7u) / 8u);
            if (sampleRate == 0 || blockAlign == 0) return {0, "has a broken fmt chunk"};
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Streamed files may declare more data than they hold.
            dataBytes = std::min<std::uint64_t>(size, fileSize - body);
            haveData = true;
        }
        // A read that hit the end leaves flags that would make the seek fail.
        in.clear();
        // Counted from the chunk's body, however much of it was read: a body at 44 with size 5
        // continues at 50.
        in.seekg(static_cast<std::streamoff>(body + size + (size & 1u)));  // chunks are padded to even sizes
    }
    if (!haveFormat) return {0, "has no fmt chunk"};
    if (!haveData) return {0, "has no data chunk"};
    // The integer division drops an incomplete last frame: 176400 bytes at 4 per frame and 44100
    // Hz give 1 second.
    return {static_cast<float>(static_cast<double>(dataBytes / blockAlign) / sampleRate), {}};
}

} // namespace

std::optional<AudioClipInfo> AudioClips::get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto info = load(name);
    // Failures are cached too, so a bad clip is reported once and its file isn't looked for again.
    cache_.emplace(name, info);
    return info;
}

std::optional<AudioClipInfo> AudioClips::load(const std::string& name) {
    Log& log = resources_.log();
    const auto slash = name.find('/');
    if (!Resources::isSafeName(name)) {
        log.engineError("audio clip \"" + name + "\" refused: it must stay inside Assets");
        return std::nullopt;
    }
    if (slash == std::string::npos) {
        log.engineError("audio clip \"" + name + "\" refused: give its folder too, as in \"Sounds/" + name + "\"");
        return std::nullopt;
    }
    // Split at the first slash only: "Sounds/ui/click" becomes folder "Sounds" and name
    // "ui/click".
    auto path = resources_.pathIn(name.substr(0, slash), name.substr(slash + 1), ".wav");
    if (!path) return std::nullopt;  // the refusal is already logged
    if (const std::string problem = RegularFile::problem(*path); !problem.empty()) {
        log.engineError("audio clip \"" + name + "\": " + path->string() + " " + problem);
        return std::nullopt;
    }
    const WavLength wav = readWavLength(*path);
    if (!wav.error.empty()) {
        log.engineError("audio clip \"" + name + "\": " + path->string() + " " + wav.error);
        return std::nullopt;
    }
    return AudioClipInfo{name + ".wav", wav.seconds};
}

} // namespace wr
