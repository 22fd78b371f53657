#pragma once
// Loads material assets (Assets/Materials/<name>.json) once and shares them. A material file:
//
//   { "shader": "Water",
//     "colors":   { "_Color": "#3a8fd8", "_Tint": [1, 1, 1, 0.5] },
//     "textures": { "_MainTex": "Water1" },
//     "offsets":  { "_MainTex": [0.25, 0] } }
//
// shader: Lit (the default), Unlit, Sky or Water. Colours: "#rrggbb", "#rrggbbaa", [r, g, b] or
// [r, g, b, a] with channels in 0..1. Textures: texture names. Offsets: [x, y]. Every key is
// optional; any other key is an error. The name "" gives the plain white material shared by
// renderers that name none, without an error.
#include <map>
#include <memory>
#include <string>

#include "platform/render/Material.h"

namespace wr {

class Resources;

class MaterialLibrary {
public:
    explicit MaterialLibrary(Resources& resources) : resources_(resources) {}
    // The shared material of that name; a missing or broken file gives an error line once and a
    // plain grey material under that name.
    std::shared_ptr<Material> get(std::string_view name);

private:
    std::shared_ptr<Material> load(std::string_view name);

    Resources& resources_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> cache_;
};

} // namespace wr
