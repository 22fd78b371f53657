#pragma once
// Drifts its object up the world's up axis at one unit per second.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class Test : public Component {
public:
    void onUpdate() override;

    static void reflect(TypeBuilder<Test>&) {}
};

} // namespace wr
