#pragma once
// A bar that fills over and over: the image's fill amount grows from 0 to 1 in `Period` seconds
// of game time and starts again, for as long as the object is active (the start-up scene's
// looping bar). A period of 0 or less keeps the bar still.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace wr {

class LoopingFill : public Component {
public:
    Ref<Image> Bar;
    float Period = 1.2f;

    void onEnable() override { elapsed_ = 0; }
    void onUpdate() override;

    static void reflect(TypeBuilder<LoopingFill>& t) {
        t.field("Bar", &LoopingFill::Bar).field("Period", &LoopingFill::Period);
    }

private:
    float elapsed_ = 0;
};

} // namespace wr
