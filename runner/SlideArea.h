#pragma once
// The touch area of the gameplay screen: steering only counts while a press that began on it is held.
#include "core/SharedState.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class SlideArea : public Component {
public:
    static inline InstanceRef<SlideArea> Instance;

    bool Tapped = false;  // run-time: a pointer is pressed on the area

    void onCreate() override;
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;

    static void reflect(TypeBuilder<SlideArea>&) {}
};

} // namespace wr
