#include "runner/RespawnTrackObjects.h"

#include <algorithm>

namespace wr {

void RespawnTrackObjects::onStart() {
    const Object& group = object();
    InitialPositions.resize(group.childCount());
    for (std::size_t i = 0; i < group.childCount(); ++i) InitialPositions[i] = group.child(i)->localPosition();
}

// Children added after the start have no recorded place and are left alone.
void RespawnTrackObjects::ReSpawn() {
    const Object& group = object();
    const std::size_t count = std::min(group.childCount(), InitialPositions.size());
    for (std::size_t i = 0; i < count; ++i) {
        Object* child = group.child(i);
        child->setLocalPosition(InitialPositions[i]);
        child->setActive(true);
    }
}

} // namespace wr
