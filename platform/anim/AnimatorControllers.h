#pragma once
// Loads animation controller assets (Assets/Resources/<name>.json) once and shares them.
#include <map>
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"

namespace wr {

class Resources;

class AnimatorControllers {
public:
    explicit AnimatorControllers(Resources& resources) : resources_(resources) {}
    // nullptr with one error line naming the file and the field for a missing or broken asset.
    std::shared_ptr<const AnimatorController> get(std::string_view name);

private:
    Resources& resources_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache_;
};

} // namespace wr
