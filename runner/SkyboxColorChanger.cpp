/*
 * On each fixed step, reads the sky material's tint, passes it through ColorCycle::step and writes
 * the result back.
 */
#include "runner/SkyboxColorChanger.h"

#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/scene/Host.h"
#include "runner/ColorCycle.h"

namespace wr {

void SkyboxColorChanger::onStart() {
    GivenTime = timeLeft;
    const std::string& name = world().sceneSettings().skyMaterial;
    // An empty name leaves sky_ null; tintProperty() then returns null and no material is touched.
    if (!name.empty()) sky_ = world().materials().get(name);
}

const char* SkyboxColorChanger::tintProperty() const {
    if (!sky_) return nullptr;
    if (sky_->hasProperty("_Tint")) return "_Tint";
    if (sky_->hasProperty("_SkyTint")) return "_SkyTint";
    return nullptr;
}

void SkyboxColorChanger::onFixedUpdate() {
    const char* property = tintProperty();
    Color current = property ? sky_->color(property) : Color{};
    // The step also runs without a tint property, with null in place of the colour.
    ColorCycle::step(timeLeft, GivenTime, ColorIndex, TargetColors, world().time().fixedDeltaTime,
                     property ? &current : nullptr);
    if (property) sky_->setColor(property, current);
}

} // namespace wr
