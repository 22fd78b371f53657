#pragma once
// A decorative character that plays one of several override sets, chosen at random each time it
// is switched on.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class RandomAnimationSelector : public Component {
private:
    Ref<Animator> Anim;

public:
    std::vector<std::string> OverRiderController;  // override set asset names

    void onStart() override;
    void onEnable() override;

    static void reflect(TypeBuilder<RandomAnimationSelector>& t) {
        t.field("OverRiderController", &RandomAnimationSelector::OverRiderController);
    }

private:
    void chooseAnimation();
};

} // namespace wr
