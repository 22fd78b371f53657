#pragma once
// Scrolling water: picks one of its textures at start and scrolls the main texture's offset.
#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class WaterAnimation : public Component {
public:
    std::vector<std::string> Texture;  // texture names
    float SpeedX = 0.1f;
    float SpeedY = 0.1f;

    void onStart() override;
    void onFixedUpdate() override;

    static void reflect(TypeBuilder<WaterAnimation>& t) {
        t.field("Texture", &WaterAnimation::Texture)
            .field("SpeedX", &WaterAnimation::SpeedX)
            .field("SpeedY", &WaterAnimation::SpeedY);
    }

private:
    float CurX = 0;
    float CurY = 0;
};

} // namespace wr
