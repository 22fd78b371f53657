#pragma once
// Slowly cycles the tint of the scene's sky material ("_Tint", else "_SkyTint") through TargetColors.
#include <memory>
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class Material;

class SkyboxColorChanger : public Component {
public:
    float timeLeft = 5;
    std::vector<Color> TargetColors;

private:
    float GivenTime = 0;

public:
    int ColorIndex = 0;

    void onStart() override;
    void onFixedUpdate() override;

    static void reflect(TypeBuilder<SkyboxColorChanger>& t) {
        t.field("timeLeft", &SkyboxColorChanger::timeLeft)
            .field("TargetColors", &SkyboxColorChanger::TargetColors)
            .field("ColorIndex", &SkyboxColorChanger::ColorIndex);
    }

private:
    // The tint property the sky material has, or null when it has neither.
    const char* tintProperty() const;

    std::shared_ptr<Material> sky_;
};

} // namespace wr
