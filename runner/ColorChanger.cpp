#include "runner/ColorChanger.h"

#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/scene/Host.h"
#include "runner/ColorCycle.h"

namespace wr {

namespace {

constexpr const char* kMainColor = "_Color";

} // namespace

void ColorChanger::onStart() {
    GivenTime = timeLeft;
    // No name would be the plain material every unnamed renderer shares: tint nothing then.
    if (!TrackMaterial.empty()) material_ = world().materials().get(TrackMaterial);
}

void ColorChanger::onFixedUpdate() {
    Color current = material_ ? material_->color(kMainColor) : Color{};
    ColorCycle::step(timeLeft, GivenTime, ColorIndex, TargetColors, world().time().fixedDeltaTime,
                     material_ ? &current : nullptr);
    if (material_) material_->setColor(kMainColor, current);
}

} // namespace wr
