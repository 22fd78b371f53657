// The level's track: laying the first segments, recycling them ahead of the runner with their
// objects reset, the final segment, and the spawner trigger.
#include <vector>

#include "platform/physics/Collider.h"
#include "runner/LevelsAI.h"
#include "tests/support/RunnerFixture.h"

namespace wr::test {
namespace {

// Segment i: a group of two items (a coin and a hurdle) that recycling resets.
std::string segmentTemplate(int i, bool withTracksAI = true) {
    // The number goes into each name so that a test can look up one segment's coin or hurdle.
    // Without TracksAI the items and their group remain, but nothing on the root lists that group
    // for resetting.
    const std::string n = std::to_string(i);
    return R"({"format": 1, "objects": [{"id": "root", "name": "Segment)" + n + R"(", "components": [)" +
           (withTracksAI ? R"({"type": "TracksAI", "TrackObjectsGroups": ["#group"]})" : "") + R"(],
      "children": [{"id": "group", "name": "Items)" + n + R"(", "components": [{"type": "RespawnTrackObjects"}],
        "children": [
          {"id": "coin", "name": "Coin)" + n + R"(", "position": [1, 0.5, 5],
           "components": [{"type": "BoxCollider", "isTrigger": true}]},
          {"id": "hurdle", "name": "Hurdle)" + n + R"(", "position": [-1, 0.5, 10],
           "components": [{"type": "BoxCollider", "isTrigger": true}]}]}]}]})";
}

using Laid = std::vector<std::pair<std::string, float>>;

const char* kFinalTemplate = R"({"format": 1, "objects": [{"id": "root", "name": "Final"}]})";

class TrackRecyclingTest : public RunnerTestBase {
protected:
    void SetUp() override {
        RunnerTestBase::SetUp();
        for (int i = 0; i < 3; ++i) tw.writeAsset("Resources/Tracks/Seg" + std::to_string(i) + ".json", segmentTemplate(i));
        // Numbered 9 so that its object, Segment9, can't be confused with the three regular
        // segments.
        tw.writeAsset("Resources/Tracks/Bare.json", segmentTemplate(9, false));
        tw.writeAsset("Resources/Tracks/Final.json", kFinalTemplate);
    }

    // The prefab list is passed as JSON text, so a test can use fewer templates. Segments lie 30
    // units apart along z, which makes the z of slot n simply 30 x n.
    std::string levelObject(int tracksToCover, const std::string& prefabs = R"("@Tracks/Seg0", "@Tracks/Seg1", "@Tracks/Seg2")") {
        return R"({"id": "level", "name": "Level", "components": [{"type": "LevelsAI", "TracksToCover": )" +
               std::to_string(tracksToCover) + R"(, "TracksPrefab": [)" + prefabs + R"(],
               "TracksDistance": [0, 0, 30], "LevelCompleteTrack": "@Tracks/Final"}]})";
    }
    void loadLevel(int tracksToCover, const std::string& more = "") {
        load(levelObject(tracksToCover) + more);
        tw.frames(1);  // the laid segments' groups start
    }
    LevelsAI& levels() { return comp<LevelsAI>("Level"); }
    // Names and z of the level's children, in order.
    Laid laid() {
        Laid out;
        for (const auto& c : obj("Level").children()) out.emplace_back(c->name, c->position().z);
        return out;
    }
};

// The start lays as many segments as there are templates, or fewer if fewer are to be covered.
// With 10 to cover and 3 templates, 3 are laid and 7 are left; with 2 to cover, 2 are laid and
// none are left.
struct LayCase {
    const char* name;
    int tracksToCover;
    Laid atStart;
    // Counts the segments placed so far, so the next one belongs at this number times 30: after 2
    // segments the final one goes to 60.
    int multiplier;
    int left;
    float finalZ;  // where the first spawner entry lays the final segment, or -1 if it recycles
};

class LayingTest : public TrackRecyclingTest, public ::testing::WithParamInterface<LayCase> {};

TEST_P(LayingTest, StartLaysAtMostTracksToCoverSegmentsThenTheFinalOne) {
    const LayCase& c = GetParam();
    loadLevel(c.tracksToCover);
    EXPECT_EQ(laid(), c.atStart);
    EXPECT_EQ(Constants::TrackPositionMultiplier, c.multiplier);
    EXPECT_EQ(levels().TracksToCover, c.left);
    EXPECT_EQ(LevelsAI::Instance.get(), &levels());
    for (const auto& child : obj("Level").children()) {
        EXPECT_TRUE(child->activeSelf());
        EXPECT_EQ(child->rotation(), identityRotation());
    }

    levels().RespawnTracks();
    // A negative value marks the row that still has segments to cover. Its entry recycles one
    // instead of finishing the track, and the test below follows that path.
    if (c.finalZ < 0) return;
    auto expected = c.atStart;
    expected.emplace_back("Final", c.finalZ);
    EXPECT_EQ(laid(), expected);
    EXPECT_EQ(Constants::TrackPositionMultiplier, c.multiplier) << "the final segment does not count";
    levels().RespawnTracks();
    EXPECT_EQ(laid(), expected) << "a completed track changes no more";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayingTest,
    ::testing::Values(LayCase{"MoreThanTemplates", 10, {{"Segment0", 0}, {"Segment1", 30}, {"Segment2", 60}}, 3, 7, -1},
                      LayCase{"FewerThanTemplates", 2, {{"Segment0", 0}, {"Segment1", 30}}, 2, 0, 60},
                      LayCase{"EqualToTemplates", 3, {{"Segment0", 0}, {"Segment1", 30}, {"Segment2", 60}}, 3, 0, 90},
                      LayCase{"None", 0, {}, 0, 0, 0}),
    CaseName());

TEST_F(TrackRecyclingTest, SegmentsAreRecycledOldestFirstUntilTheFinalSegment) {
    loadLevel(10);
    // The slots are taken in turn and wrap after the third. With 3 of 10 segments laid at the
    // start, 7 entries remain, so Segment0 moves three times and the others twice.
    const char* moved[] = {"Segment0", "Segment1", "Segment2", "Segment0", "Segment1", "Segment2", "Segment0"};
    for (int entry = 0; entry < 7; ++entry) {
        levels().RespawnTracks();
        // The first move goes to slot 3, at z = 90, and each later one lands 30 further on, up to
        // 270 for the seventh. The final segment then takes slot 10, at 300.
        EXPECT_EQ(obj(moved[entry]).position().z, 90.0f + 30.0f * static_cast<float>(entry)) << "entry " << entry;
    }
    EXPECT_EQ(Constants::TrackPositionMultiplier, 10);
    EXPECT_EQ(levels().TracksToCover, 0);
    EXPECT_EQ(obj("Level").childCount(), 3u) << "no segment is made while recycling";

    levels().RespawnTracks();
    ASSERT_EQ(obj("Level").childCount(), 4u);
    EXPECT_EQ(obj("Final").position().z, 300.0f);
    EXPECT_EQ(obj("Final").parent(), &obj("Level"));
    levels().RespawnTracks();
    EXPECT_EQ(obj("Level").childCount(), 4u);
}

TEST_F(TrackRecyclingTest, ANewLevelResetsTheSharedCounters) {
    // These static counters survive a change of level. If they were kept, the first recycled
    // segment would be Segment2 instead of Segment0 and would land far ahead of the runner.
    Constants::TrackPositionMultiplier = 17;
    Constants::CurrentTrackIndex = 2;
    loadLevel(10);
    EXPECT_EQ(Constants::TrackPositionMultiplier, 3);
    levels().RespawnTracks();
    EXPECT_EQ(obj("Segment0").position().z, 90.0f) << "slot 0 moves first";
    EXPECT_EQ(Constants::CurrentTrackIndex, 1);
}

TEST_F(TrackRecyclingTest, RecyclingRestoresPlacesAndActiveFlagsButNotSwitchedOffColliders) {
    loadLevel(10);
    Object& coin = obj("Coin0");
    Object& hurdle = obj("Hurdle0");
    // Puts the items in the state a passage could leave behind: the coin moved and hidden, the
    // hurdle hidden with its collider off.
    coin.setLocalPosition({4, 4, 4});
    coin.setActive(false);
    hurdle.getComponent<Collider>()->setEnabled(false);
    hurdle.setActive(false);

    levels().RespawnTracks();

    EXPECT_EQ(obj("Segment0").position().z, 90.0f);
    // Places are restored relative to the segment and not to the world. With the segment now at z
    // = 90, the coin is back at local z 5 and so stands at 95.
    EXPECT_EQ(coin.localPosition(), Vec3(1, 0.5f, 5));
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_TRUE(hurdle.activeSelf());
    EXPECT_FALSE(hurdle.getComponent<Collider>()->enabled()) << "a hit hurdle stays harmless";
    EXPECT_EQ(obj("Coin1").localPosition(), Vec3(1, 0.5f, 5)) << "other segments are not touched";
}

TEST_F(TrackRecyclingTest, ASegmentWithoutTracksAIIsStillMovedAndReported) {
    // With a single template only one segment is laid, although 4 are to be covered. The same
    // segment is then recycled twice, to 30 and to 60, and each move logs the missing component
    // once.
    load(levelObject(4, R"("@Tracks/Bare")"));
    tw.frames(1);
    levels().RespawnTracks();
    levels().RespawnTracks();
    EXPECT_EQ(obj("Segment9").position().z, 60.0f);
    EXPECT_EQ(logCount("TracksPrefab[Constants.CurrentTrackIndex].GetComponent<TracksAI>() Not Found"), 2);
    EXPECT_EQ(Constants::TrackPositionMultiplier, 3);
}

// A spawner trigger ahead of the runner at z = 50, and a body that can be moved into it.
std::string spawnerObjects(const std::string& tag) {
    // The body is kinematic, so it goes where the test puts it and is not pushed about by physics.
    // It starts at z = 0, well short of the trigger, which spans 49.5 to 50.5.
    return R"({"id": "spawner", "name": "Spawner", "position": [0, 0.5, 50],
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 1]}, {"type": "TrackSpawner"}]},
      {"id": "body", "name": "Body", "tag": ")" + tag + R"(", "position": [0, 0.5, 0],
        "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "BoxCollider"}]})";
}

struct SpawnerCase {
    const char* name;
    const char* tag;
    // 90 if the entry recycled the first segment, 0 if that segment is still where the start laid
    // it.
    float segment0Z;
};

class SpawnerTest : public TrackRecyclingTest, public ::testing::WithParamInterface<SpawnerCase> {};

TEST_P(SpawnerTest, OnlyThePlayerPassingTheSpawnerRecyclesASegment) {
    const SpawnerCase& c = GetParam();
    loadLevel(10, std::string(",") + spawnerObjects(c.tag));
    obj("Body").setPosition({0, 0.5f, 50});
    tw.frames(2);
    EXPECT_EQ(obj("Segment0").position().z, c.segment0Z);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpawnerTest,
                         ::testing::Values(SpawnerCase{"Player", "Player", 90}, SpawnerCase{"Other", "Untagged", 0}),
                         CaseName());

TEST_F(TrackRecyclingTest, ASpawnerWithoutALevelReportsIt) {
    // No level object is loaded, so the spawner finds no level instance and must log that instead
    // of using it. The body stays inside for both frames, yet the entry is reported once.
    load(spawnerObjects("Player"));
    obj("Body").setPosition({0, 0.5f, 50});
    tw.frames(2);
    EXPECT_EQ(logCount("Levels AI Instance is Missing."), 1);
}

} // namespace
} // namespace wr::test
