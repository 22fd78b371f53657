#pragma once
// Slowly cycles the main colour of the (shared) track material through TargetColors.
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class Material;

class ColorChanger : public Component {
public:
    float timeLeft = 5;  // seconds per colour step, then the time left in the current step
    std::vector<Color> TargetColors;
    std::string TrackMaterial;  // material asset name

private:
    float GivenTime = 0;

public:
    int ColorIndex = 0;

    void onStart() override;
    void onFixedUpdate() override;

    static void reflect(TypeBuilder<ColorChanger>& t) {
        t.field("timeLeft", &ColorChanger::timeLeft)
            .field("TargetColors", &ColorChanger::TargetColors)
            .field("TrackMaterial", &ColorChanger::TrackMaterial)
            .field("ColorIndex", &ColorChanger::ColorIndex);
    }

private:
    std::shared_ptr<Material> material_;
};

} // namespace wr
