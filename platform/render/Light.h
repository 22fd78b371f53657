#pragma once
// A directional light shining along its object's forward axis.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class Light final : public Component {
public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;
    bool shadows = true;

    static void reflect(TypeBuilder<Light>& t) {
        t.field("color", &Light::color).field("intensity", &Light::intensity).field("shadows", &Light::shadows);
    }
};

} // namespace wr
