#pragma once
// One track segment: the groups of objects on it that are reset when the segment is moved ahead.
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "runner/RespawnTrackObjects.h"

namespace wr {

class TracksAI : public Component {
public:
    std::vector<Ref<::wr::RespawnTrackObjects>> TrackObjectsGroups;

    void RespawnTrackObjects();

    static void reflect(TypeBuilder<TracksAI>& t) {
        t.field("TrackObjectsGroups", &TracksAI::TrackObjectsGroups)
            .method("RespawnTrackObjects", &TracksAI::RespawnTrackObjects);
    }
};

} // namespace wr
