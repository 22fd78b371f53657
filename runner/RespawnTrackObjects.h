#pragma once
// A group of objects on a track segment that comes back in place when the segment is recycled:
// its direct children return to the local positions they had when the group started and are
// activated. Nothing else about them is restored.
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class RespawnTrackObjects : public Component {
public:
    void onStart() override;
    void ReSpawn();

    static void reflect(TypeBuilder<RespawnTrackObjects>& t) { t.method("ReSpawn", &RespawnTrackObjects::ReSpawn); }

private:
    std::vector<Vec3> InitialPositions;
};

} // namespace wr
