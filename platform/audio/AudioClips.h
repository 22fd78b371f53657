#pragma once
// Audio clip lengths by name, read from the WAV header once, so sources know how long they play
// even without a sound device. A name is a folder of Assets and a file name without extension:
// "Sounds/jump" is Assets/Sounds/jump.wav; deeper names ("Sounds/ui/click") are fine, a name
// without a folder is refused.
#include <map>
#include <optional>
#include <string>

namespace wr {

class Resources;

struct AudioClipInfo {
    std::string path;     // Assets-relative file path
    float length = 0;     // seconds
};

class AudioClips {
public:
    explicit AudioClips(Resources& resources) : resources_(resources) {}
    // Nothing (with one error line naming it) for a missing or unreadable clip.
    std::optional<AudioClipInfo> get(const std::string& name);

private:
    std::optional<AudioClipInfo> load(const std::string& name);

    Resources& resources_;
    std::map<std::string, std::optional<AudioClipInfo>> cache_;
};

} // namespace wr
