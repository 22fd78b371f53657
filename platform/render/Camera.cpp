#include "platform/render/Camera.h"

#include <typeinfo>

#include "platform/scene/Host.h"

namespace wr {

const Camera* activeCamera(Host& world) {
    const Camera* best = nullptr;
    for (Component* c : world.frameOrder()) {
        if (typeid(*c) != typeid(Camera)) continue; // Camera is final: cheaper than a cast, once a component a frame
        auto* cam = static_cast<const Camera*>(c);
        if (!cam->isActiveAndEnabled() || cam->isDestroyed()) continue;
        if (!best || cam->depth > best->depth) best = cam;
    }
    return best;
}

} // namespace wr
