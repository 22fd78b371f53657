#include "platform/render/Camera.h"

#include "platform/scene/Host.h"

namespace wr {

const Camera* activeCamera(Host& world) {
    const Camera* best = nullptr;
    for (Component* c : world.frameOrder()) {
        auto* cam = dynamic_cast<const Camera*>(c);
        if (!cam || !cam->isActiveAndEnabled() || cam->isDestroyed()) continue;
        if (!best || cam->depth > best->depth) best = cam;
    }
    return best;
}

} // namespace wr
