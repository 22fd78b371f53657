#pragma once
// Loads material assets (Assets/Materials/<name>.json) once and shares them.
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
    Resources& resources_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> cache_;
};

} // namespace wr
