#include "runner/RandomAnimationSelector.h"

#include <string>

#include "platform/anim/AnimatorControllers.h"
#include "platform/scene/Host.h"

namespace wr {

void RandomAnimationSelector::onStart() { chooseAnimation(); }

void RandomAnimationSelector::onEnable() { chooseAnimation(); }

// The choice runs over all entries but the last (one entry: that one).
void RandomAnimationSelector::chooseAnimation() {
    Anim = object().getRef<Animator>();
    Animator* animator = Anim.get();
    if (!animator || OverRiderController.empty()) return;
    const int index = world().random().range(0, static_cast<int>(OverRiderController.size()) - 1);
    world().log().info("Index Value:" + std::to_string(index));
    animator->setOverride(world().animations().getOverride(OverRiderController[static_cast<std::size_t>(index)]));
}

} // namespace wr
