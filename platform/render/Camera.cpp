/*
 * Finds the drawing camera in one pass over the frame order; the strict comparison keeps the
 * earlier of equals, so depths 1, 5, 5 select the second.
 */
#include "platform/render/Camera.h"

#include "platform/scene/ExactType.h"
#include "platform/scene/Host.h"

namespace wr {

const Camera* activeCamera(Host& world) {
    const Camera* best = nullptr;
    for (Component* c : world.frameOrder()) {
        const Camera* cam = exactly<Camera>(*c); // Camera is final
        if (!cam || !cam->isActiveAndEnabled() || cam->isDestroyed()) continue;
        if (!best || cam->depth > best->depth) best = cam;
    }
    return best;
}

} // namespace wr
