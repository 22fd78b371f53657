#pragma once
// The gameplay camera: keeps PlayerDistance behind the runner along the world z axis at a fixed
// x, only while the run goes on.
#include "core/SharedState.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class CameraScript : public Component {
public:
    Ref<Object> Target;
    float CameraFollowSpeed = 5;  // not read
    float PlayerDistance = 7;
    float TargetX = 0;
    static inline InstanceRef<CameraScript> Instance;
    bool StopFollow = false;  // run-time: set when the runner reaches the podium

    void onStart() override;
    void onUpdate() override;

    static void reflect(TypeBuilder<CameraScript>& t) {
        t.field("Target", &CameraScript::Target)
            .field("CameraFollowSpeed", &CameraScript::CameraFollowSpeed)
            .field("PlayerDistance", &CameraScript::PlayerDistance)
            .field("TargetX", &CameraScript::TargetX);
    }
};

} // namespace wr
