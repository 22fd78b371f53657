/*
 * Calls ReSpawn on each listed group, skipping references that are empty.
 */
#include "runner/TracksAI.h"

namespace wr {

void TracksAI::RespawnTrackObjects() {
    for (const auto& group : TrackObjectsGroups)
        if (auto* g = group.get()) g->ReSpawn();
}

} // namespace wr
