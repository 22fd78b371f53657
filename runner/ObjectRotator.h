#pragma once
// A spinning prop: turns about one of its own axes by RotationSpeed degrees every frame.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "runner/RotationAxis.h"

namespace wr {

class ObjectRotator : public Component {
public:
    ::wr::RotationAxis RotationAxis = ::wr::RotationAxis::Y_Axis;
    float RotationSpeed = 10;  // degrees per frame

    void onUpdate() override;

    static void reflect(TypeBuilder<ObjectRotator>& t) {
        t.field("RotationAxis", &ObjectRotator::RotationAxis).field("RotationSpeed", &ObjectRotator::RotationSpeed);
    }
};

} // namespace wr
