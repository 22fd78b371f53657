#pragma once
// The level's track: a few segment copies laid end to end along TracksDistance, recycled ahead of
// the runner one per spawner entry until TracksToCover segments were laid, then the final segment.
#include <vector>

#include "core/SharedState.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

namespace wr {

class LevelsAI : public Component {
public:
    int TracksToCover = 10;

private:
    int CoverableTracksCount = 0;

public:
    Ref<Object> LevelCompleteTrack;
    std::vector<Ref<Object>> TracksPrefab;
    Vec3 TracksDistance{0, 0, 30};

private:
    bool IsCompleted = false;

public:
    static inline InstanceRef<LevelsAI> Instance;

    void onStart() override;
    void InstantiateTracks();
    void RespawnTracks();

    static void reflect(TypeBuilder<LevelsAI>& t) {
        t.field("TracksToCover", &LevelsAI::TracksToCover)
            .field("LevelCompleteTrack", &LevelsAI::LevelCompleteTrack)
            .field("TracksPrefab", &LevelsAI::TracksPrefab)
            .field("TracksDistance", &LevelsAI::TracksDistance)
            .method("InstantiateTracks", &LevelsAI::InstantiateTracks)
            .method("RespawnTracks", &LevelsAI::RespawnTracks);
    }

private:
    // A copy of `original` under this object at `position` with no rotation, switched on.
    Object* laySegment(const Object& original, const Vec3& position);
    void moveOldestSegment();
    void layFinalSegment();
};

} // namespace wr
