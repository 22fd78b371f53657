// The camera follow and the scenery components: colour cycling, water, spinning props, random
// idle animations, group placement, drift and the balance labels.
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "runner/ColorChanger.h"
#include "runner/ShowPlayerPrefValues.h"
#include "tests/support/RunnerFixture.h"

namespace wr::test {
namespace {

// Compares each channel with an absolute tolerance, because a tint built up over many small float
// steps does not land exactly on the target.
void expectColor(const Color& c, const Color& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(c.r, want.r, tolerance);
    EXPECT_NEAR(c.g, want.g, tolerance);
    EXPECT_NEAR(c.b, want.b, tolerance);
    EXPECT_NEAR(c.a, want.a, tolerance);
}

using AmbientTest = RunnerTestBase;

struct FollowCase {
    const char* name;
    // Goes into the static Constants::StopRunning, while stopFollow is set on the camera script
    // itself. Either one is enough to hold the camera.
    bool stopRunning;
    bool stopFollow;
    bool follows;
};

class CameraFollowTest : public RunnerTestBase, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraFollowTest, FollowsTheActivePlayerAlongZOnlyWhileRunning) {
    const FollowCase& c = GetParam();
    // Static state that outlives a scene, so every case sets it explicitly, and does so before the
    // load runs the first frame.
    Constants::StopRunning = c.stopRunning;
    // The inactive decoy comes first and has the same tag, so a search that ignored the active
    // state would pick it and send the camera towards z 100.
    load(R"({"id": "decoy", "name": "Decoy", "tag": "Player", "active": false, "position": [0, 0, 100]},
      {"id": "runner", "name": "Runner", "tag": "Player", "position": [1, 0, 10]},
      {"id": "cam", "name": "Camera", "position": [5, 4, -20], "components": [
        {"type": "CameraScript", "PlayerDistance": 7, "TargetX": 0}]})");
    Object& camera = obj("Camera");
    EXPECT_EQ(CameraScript::Instance.get(), camera.getComponent<CameraScript>());
    EXPECT_EQ(camera.position(), Vec3(5, 4, -20)) << "the frame that finds the target does not move";
    // Can only be set after the load, because the instance is the component created from the
    // scene.
    CameraScript::Instance->StopFollow = c.stopFollow;

    obj("Runner").setPosition({2, 1, 20});
    tw.frames(1);
    // When following, z is 20 - 7 = 13, x is TargetX and y keeps its own 4; the runner's x and y
    // play no part. The full move happens in a single frame, without easing.
    EXPECT_EQ(camera.position(), c.follows ? Vec3(0, 4, 13) : Vec3(5, 4, -20));
    EXPECT_EQ(CameraScript::Instance->Target.get(), &obj("Runner")) << "an inactive Player is never the target";
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraFollowTest,
                         ::testing::Values(FollowCase{"Running", false, false, true},
                                           FollowCase{"Stopped", true, false, false},
                                           FollowCase{"StopFollowWhileRunning", false, true, false}),
                         CaseName());

TEST_F(AmbientTest, AColourChangerReachesEachTargetInItsStepTimeThenMovesOn) {
    tw.writeAsset("Materials/Track.json", R"({"colors": {"_Color": [0, 0, 0, 1]}})");
    load(R"({"id": "track", "name": "Track", "components": [{"type": "ColorChanger", "timeLeft": 2,
        "TargetColors": [[1, 1, 1, 1], [0, 0, 1, 1]], "TrackMaterial": "Track"}]})");
    Material& material = *tw.world->materials().get("Track");
    ColorChanger& changer = comp<ColorChanger>("Track");
    // With frames exactly one physics step long, the number of frames equals the number of fixed
    // updates.
    const float step = tw.world->time().fixedDeltaTime;

    // 50 steps cover half of the 2 seconds, so black to white stands at 0.5: the change is linear
    // in time.
    tw.frames(50, step);
    expectColor(material.color("_Color"), {0.5f, 0.5f, 0.5f, 1});
    tw.frames(50, step);
    expectColor(material.color("_Color"), {1, 1, 1, 1});
    EXPECT_EQ(changer.ColorIndex, 0);

    // Subtracting a float step again and again need not reach exactly zero after 100 steps, so the
    // switch may come up to three steps late.
    for (int i = 0; i < 3 && changer.ColorIndex == 0; ++i) tw.frames(1, step);
    EXPECT_EQ(changer.ColorIndex, 1);
    // The switch restores the full duration from the scene, so the second colour gets 2 seconds
    // too.
    EXPECT_EQ(changer.timeLeft, 2.0f);
    expectColor(material.color("_Color"), {1, 1, 1, 1});
    tw.frames(50, step);
    // Halfway from white to blue: red and green have dropped to 0.5 while blue stays at 1, so the
    // tint starts from the colour reached and not from the original black.
    expectColor(material.color("_Color"), {0.5f, 0.5f, 1, 1});
}

struct WrapCase {
    const char* name;
    int index;
    int next;
};

class ColorIndexWrapTest : public RunnerTestBase, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ColorIndexWrapTest, TheIndexWrapsAfterTheLastColour) {
    const WrapCase& c = GetParam();
    tw.writeAsset("Materials/Track.json", R"({"colors": {"_Color": [0, 0, 0, 1]}})");
    // With timeLeft 0 the very first physics step is a switch step, so a single frame is enough to
    // see the next index.
    load(R"({"id": "track", "name": "Track", "components": [{"type": "ColorChanger", "timeLeft": 0,
        "TargetColors": [[1, 0, 0, 1], [0, 1, 0, 1], [0, 0, 1, 1]], "TrackMaterial": "Track", "ColorIndex": )" +
         std::to_string(c.index) + "}]}");
    tw.frames(1, tw.world->time().fixedDeltaTime);
    EXPECT_EQ(comp<ColorChanger>("Track").ColorIndex, c.next);
    expectColor(tw.world->materials().get("Track")->color("_Color"), {0, 0, 0, 1});  // a switch step tints nothing
}

// An index past the end goes to 0 and is not reduced modulo the count: from 7 with three colours,
// (7 + 1) % 3 would give 2.
INSTANTIATE_TEST_SUITE_P(Cases, ColorIndexWrapTest,
                         ::testing::Values(WrapCase{"First", 0, 1}, WrapCase{"Last", 2, 0}, WrapCase{"PastTheEnd", 7, 0}),
                         CaseName());

TEST_F(AmbientTest, TheSkyTintFallsBackToSkyTint) {
    // This material has only _SkyTint and no _Tint, which is the condition for the fallback.
    tw.writeAsset("Materials/Sky.json", R"({"shader": "Sky", "colors": {"_SkyTint": [0.2, 0.2, 0.2, 1]}})");
    tw.writeAsset("Scenes/T.json", R"({"format": 1, "settings": {"sky": "Sky"}, "objects": [
        {"id": "sky", "name": "Sky", "components": [{"type": "SkyboxColorChanger", "timeLeft": 1,
          "TargetColors": [[1, 0, 0, 1]]}]}]})");
    ASSERT_TRUE(tw.world->loadSceneNow("T"));
    tw.frames(1);
    // 25 steps are half of the 1 second duration: red goes from 0.2 to 0.6 on its way to 1, green
    // and blue from 0.2 to 0.1 on their way to 0.
    tw.frames(25, tw.world->time().fixedDeltaTime);
    const Material& sky = *tw.world->materials().get("Sky");
    expectColor(sky.color("_SkyTint"), {0.6f, 0.1f, 0.1f, 1});
    // Writing the tint must not add a _Tint property, or the fallback would no longer apply.
    EXPECT_FALSE(sky.hasProperty("_Tint"));
}

TEST_F(AmbientTest, WaterShowsTheFirstOfTwoTexturesAndScrollsItsOwnMaterial) {
    tw.writeAsset("Materials/Water.json", R"({"shader": "Water", "textures": {"_MainTex": "Water0"},
        "offsets": {"_MainTex": [0.25, 0]}})");
    std::string pools;
    // Five pools make a random choice between W1 and W2 show up: an even pick would give W1 for
    // all of them only once in 32 runs.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        pools += std::string(i ? "," : "") + R"({"id": "w)" + n + R"(", "name": "Water)" + n + R"(", "components": [
            {"type": "MeshRenderer", "mesh": 4, "material": "Water"},
            {"type": "WaterAnimation", "Texture": ["W1", "W2"], "SpeedX": 0.1, "SpeedY": 0.2}]})";
    }
    load(pools);  // the load frame is shorter than a physics step
    tw.frames(50, tw.world->time().fixedDeltaTime);
    for (int i = 0; i < 5; ++i) {
        // Scrolling adds to the offset the material file starts with: after 50 steps, one second,
        // x is 0.25 + 0.1 = 0.35 and y is 0.2.
        Material& own = *comp<MeshRenderer>("Water" + std::to_string(i)).ownMaterial();
        EXPECT_EQ(own.texture("_MainTex"), "W1") << i;
        EXPECT_NEAR(own.textureOffset("_MainTex").x, 0.35f, 1e-4f);
        EXPECT_NEAR(own.textureOffset("_MainTex").y, 0.2f, 1e-4f);
    }
    // The library's material has to keep its texture and offset, since every renderer that names
    // "Water" starts from it.
    const Material& shared = *tw.world->materials().get("Water");
    EXPECT_EQ(shared.texture("_MainTex"), "Water0");
    EXPECT_EQ(shared.textureOffset("_MainTex"), Vec2(0.25f, 0));
}

TEST_F(AmbientTest, PropsSpinByDegreesPerFrameAndDriftUpByTime) {
    load(R"({"id": "prop", "name": "Prop", "components": [{"type": "ObjectRotator", "RotationAxis": 1, "RotationSpeed": 10}]},
      {"id": "drift", "name": "Drift", "components": [{"type": "Test"}]})");
    // Taken after the load frame, so the drift is measured over the 8 frames below only.
    const float yBefore = obj("Drift").position().y;
    // The spin counts frames: 9 * 10 degrees is a quarter turn, which brings forward to +x
    // whatever the frame length. The drift counts time: 8 frames of 1/30 second at one unit per
    // second.
    tw.frames(8, 1.0f / 30.0f);  // nine frames with the load frame
    EXPECT_NEAR(glm::length(obj("Prop").forward() - Vec3(1, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(obj("Drift").position().y - yBefore, 8.0f / 30.0f, 1e-4f);
}

TEST_F(AmbientTest, RandomAnimationNeverPicksTheLastOverrideAndChoosesOnEveryEnabling) {
    const char* set = R"({"format": 1, "overrides": [{"state": "Idle", "clip": {"name": "Dance", "length": 1.2}}]})";
    // All three sets hold the same clip, so the clip check at the end holds whichever index was
    // chosen.
    for (const char* name : {"A", "B", "C"}) tw.writeAsset(std::string("Resources/Animations/") + name + ".json", set);
    load(R"({"id": "npc", "name": "Npc", "components": [{"type": "Animator", "controller": "Animations/Runner"},
        {"type": "RandomAnimationSelector", "OverRiderController": ["Animations/A", "Animations/B", "Animations/C"]}]})");
    // Counts only indices 0 and 1, so a pick of 2 would also leave the total short.
    auto choices = [&] { return logCount("Index Value:0") + logCount("Index Value:1"); };
    EXPECT_EQ(choices(), 2) << "enabled, then started";
    for (int i = 0; i < 20; ++i) {
        obj("Npc").setActive(false);
        obj("Npc").setActive(true);
    }
    // The 2 from the load plus one per enabling. Starting happens once, so it adds nothing to the
    // 20 cycles, and no frame is needed for a choice.
    EXPECT_EQ(choices(), 22);
    EXPECT_EQ(logCount("Index Value:2"), 0);
    EXPECT_GT(logCount("Index Value:1"), 0);
    ASSERT_NE(comp<Animator>("Npc").currentClip(), nullptr);
    EXPECT_EQ(comp<Animator>("Npc").currentClip()->name, "Dance");
}

TEST_F(AmbientTest, AGroupIsMovedToTheMarkerEachTimeTheMarkerIsEnabled) {
    load(R"({"id": "group", "name": "Group"},
      {"id": "marker", "name": "Marker", "active": false, "position": [3, 0, 7],
       "components": [{"type": "SetEnergyPosition", "EnergyGroup": "#group"}]})");
    // Loading an inactive marker leaves the group where it was; the move belongs to the enabling.
    EXPECT_EQ(obj("Group").position(), Vec3(0, 0, 0));
    obj("Marker").setActive(true);
    EXPECT_EQ(obj("Group").position(), Vec3(3, 0, 7));
    // Put back to the origin, and the marker moved while disabled, so the last check can only pass
    // if the second enabling reads the marker's current position.
    obj("Group").setPosition({0, 0, 0});
    obj("Marker").setActive(false);
    obj("Marker").setPosition({-2, 0, 40});
    obj("Marker").setActive(true);
    EXPECT_EQ(obj("Group").position(), Vec3(-2, 0, 40));
}

TEST_F(AmbientTest, BalanceLabelsShowTheSavedTotalsEveryFrame) {
    load(R"({"id": "coins", "name": "Coins", "components": [{"type": "Text", "text": "-"}, {"type": "ShowPlayerPrefValues", "PrefType": 1}]},
      {"id": "gems", "name": "Gems", "components": [{"type": "Text", "text": "-"}, {"type": "ShowPlayerPrefValues", "PrefType": 0}]})");
    // A total that was never saved shows as 0, and the placeholder "-" is already replaced by the
    // end of the load.
    EXPECT_EQ(comp<Text>("Coins").text, "0");
    EXPECT_EQ(comp<Text>("Gems").text, "0");
    // Written straight to the preferences without telling the labels, which must pick the new
    // totals up by reading them again in the next frame.
    tw.prefs->setInt(Constants::CoinsKey, 125);
    tw.prefs->setInt(Constants::DiamondsKey, 4);
    tw.frames(1);
    EXPECT_EQ(comp<Text>("Coins").text, "125");
    EXPECT_EQ(comp<Text>("Gems").text, "4");
}

} // namespace
} // namespace wr::test
