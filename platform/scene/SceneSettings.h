#pragma once
// Per-scene settings read from the scene file's "settings" object.
#include <string>

#include "platform/scene/Math.h"

namespace wr {

struct SceneSettings {
    std::string skyMaterial;             // a material asset name, "" for none
    Color ambientLight{0.45f, 0.5f, 0.6f, 1};
};

} // namespace wr
