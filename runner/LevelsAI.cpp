/*
 * Lays the first segments at start, then answers each RespawnTracks call by moving the oldest
 * segment to the front or, once TracksToCover is used up, by laying the final one. Progress is
 * kept in TracksToCover and in two shared Constants counters: the next list entry to move and the
 * next position to fill.
 */
#include "runner/LevelsAI.h"

#include <string>

#include "core/Constants.h"
#include "platform/scene/Host.h"
#include "runner/TracksAI.h"

namespace wr {

void LevelsAI::onStart() {
    // Taken before InstantiateTracks, which lowers TracksToCover as it lays segments and so can't
    // use it as its own limit.
    CoverableTracksCount = TracksToCover;
    // These counters are shared statics, so they are reset before any segment is laid; values left
    // from an earlier run would misplace the track.
    Constants::TrackPositionMultiplier = 0;
    Constants::CurrentTrackIndex = 0;
    InstantiateTracks();
    Instance = ref<LevelsAI>();
}

void LevelsAI::InstantiateTracks() {
    for (std::size_t i = 0; i < TracksPrefab.size(); ++i) {
        if (static_cast<int>(i) >= CoverableTracksCount) continue;
        const Object* original = TracksPrefab[i].get();
        if (!original) {
            world().log().error("LevelsAI on '" + object().name + "': TracksPrefab[" + std::to_string(i) +
                                "] is not set; that segment is left out");
            continue;
        }
        Object* copy = laySegment(*original, TracksDistance * static_cast<float>(i));
        // The entry now refers to the copy, so recycling moves the laid segment and not its
        // template.
        TracksPrefab[i] = copy->ref();
        ++Constants::TrackPositionMultiplier;
        --TracksToCover;
    }
}

Object* LevelsAI::laySegment(const Object& original, const Vec3& position) {
    Object* copy = world().instantiate(original, &object(), position);
    copy->setRotation(identityRotation());
    copy->setActive(true);
    return copy;
}

void LevelsAI::RespawnTracks() {
    if (TracksToCover > 0) moveOldestSegment();
    else if (!IsCompleted) layFinalSegment();
}

void LevelsAI::moveOldestSegment() {
    if (TracksPrefab.empty()) {
        world().log().error("LevelsAI on '" + object().name + "' has no TracksPrefab to recycle");
        return;
    }
    // Wraps round the list: with three segments, index 3 becomes 0, again the one laid longest
    // ago.
    if (Constants::CurrentTrackIndex >= static_cast<int>(TracksPrefab.size())) Constants::CurrentTrackIndex = 0;
    Object* segment = TracksPrefab[static_cast<std::size_t>(Constants::CurrentTrackIndex)].get();
    // With TracksToCover 10, three prefabs and a z distance of 30, the start fills z 0, 30 and 60;
    // the first call moves segment 0 to z 90, and after seven calls the final segment goes to z
    // 300.
    if (segment) segment->setPosition(TracksDistance * static_cast<float>(Constants::TrackPositionMultiplier));
    if (TracksAI* track = segment ? segment->getComponent<TracksAI>() : nullptr) track->RespawnTrackObjects();
    else world().log().error("TracksPrefab[Constants.CurrentTrackIndex].GetComponent<TracksAI>() Not Found");
    --TracksToCover;
    ++Constants::CurrentTrackIndex;
    ++Constants::TrackPositionMultiplier;
}

void LevelsAI::layFinalSegment() {
    const Object* original = LevelCompleteTrack.get();
    if (!original) {
        world().log().error("LevelsAI on '" + object().name + "': LevelCompleteTrack is not set");
        return;
    }
    LevelCompleteTrack = laySegment(*original, TracksDistance * static_cast<float>(Constants::TrackPositionMultiplier))->ref();
    // Set only after laying, so further calls do nothing.
    IsCompleted = true;
}

} // namespace wr
