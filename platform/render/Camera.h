#pragma once
// A camera looks along its object's forward axis. The enabled camera on an active object with the
// highest depth draws the scene.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class Host;

class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 300;
    int depth = 0;

    static void reflect(TypeBuilder<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView).field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip).field("depth", &Camera::depth);
    }
};

// The camera that draws: the enabled camera on an active object with the highest depth (the first
// in frame order among equals), or nullptr.
const Camera* activeCamera(Host& world);

} // namespace wr
