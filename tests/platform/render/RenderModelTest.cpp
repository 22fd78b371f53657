// What the renderer reads: shared materials and their files, particle bursts (their end, their
// particles), and the choice of the active camera.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Particles.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Checks what the render-side queries return: the material a renderer draws with, the particles of
// a burst and the camera that is picked. The fixture holds a TestWorld, writes small JSON assets
// into it and turns an object list into a loaded scene. The parameterised suites derive from it,
// so each case runs on a world of its own. A burst's clock advances only through tw.frames, so
// tests compare its state between exact frame counts. The camera cases build their objects in code
// and load no scene.
class RenderModel : public ::testing::Test {
protected:
    TestWorld tw;

    // Wraps the object array in a scene file and loads it at once. A failed ASSERT returns from
    // this helper only: the calling test is marked as failed but goes on with its next line.
    void loadScene(const std::string& objects) {
        tw.writeAsset("Scenes/S.json", R"({"format": 1, "objects": )" + objects + "}");
        ASSERT_TRUE(tw.world->loadSceneNow("S"));
    }
    // Gives null when no object has that id, so a test can assert on the pointer instead of
    // crashing in the lookup.
    template <class T>
    T* get(const char* object) {
        Object* o = tw.world->find(object);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Collects from the whole log of this test's world, so a count covers everything logged since
    // the world was made.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& l : tw.world->log().lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
};

// ---------------------------------------------------------------- materials

TEST_F(RenderModel, RenderersOfOneMaterialShareItAndAnOwnCopyStaysApart) {
    tw.writeAsset("Materials/Water.json", R"({"shader": "Water", "colors": {"_Color": "#ff8000", "_Tint": [0, 0.5, 1]},
        "textures": {"_MainTex": "Water1"}, "offsets": {"_MainTex": [0.25, 0]}})");
    loadScene(R"([{"id": "a", "components": [{"type": "MeshRenderer", "material": "Water"}]},
                  {"id": "b", "components": [{"type": "MeshRenderer", "material": "Water", "mesh": 4}]}])");
    auto* a = get<MeshRenderer>("a");
    auto* b = get<MeshRenderer>("b");
    ASSERT_TRUE(a && b);
    Material* m = a->sharedMaterial();
    // The pointers are compared, not the contents: both renderers must hold one and the same
    // material, which the writes below rely on.
    ASSERT_EQ(m, b->sharedMaterial());
    EXPECT_EQ(m->shader, "Water");
    // Hex ff, 80, 00 is 255, 128, 0, so green reads 128/255. Neither colour in the file gives an
    // alpha, and both read back as opaque.
    EXPECT_EQ(m->color("_Color"), (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(m->color("_Tint"), (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(m->texture("_MainTex"), "Water1");
    EXPECT_EQ(m->textureOffset("_MainTex"), Vec2(0.25f, 0));

    a->sharedMaterial()->setTextureOffset("_MainTex", {1.5f, 2});
    EXPECT_EQ(b->sharedMaterial()->textureOffset("_MainTex"), Vec2(1.5f, 2));

    // From here on a draws with a private copy. The write of 9, 9 must reach neither b nor m,
    // which both keep the 1.5, 2 written through the shared material.
    a->ownMaterial()->setTextureOffset("_MainTex", {9, 9});
    EXPECT_EQ(a->drawnMaterial()->textureOffset("_MainTex"), Vec2(9, 9));
    EXPECT_EQ(b->drawnMaterial()->textureOffset("_MainTex"), Vec2(1.5f, 2));
    EXPECT_EQ(m->textureOffset("_MainTex"), Vec2(1.5f, 2));
    EXPECT_TRUE(errors().empty());
}

// One unusable material file with a fragment that the error must contain, so a case also fails
// when its file is refused for a different reason.
struct BrokenMaterial {
    const char* name;
    const char* text;  // nullptr: no file
    const char* reason;
};
// gtest finds this overload through the argument's namespace and prints the parameter with it;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const BrokenMaterial& c, std::ostream* os) { *os << c.name; }

// A shader name nested 20,000 arrays deep: the message quotes a short prefix of it.
const std::string kDeepShader = "{\"shader\": " + std::string(20000, '[') + std::string(20000, ']') + "}";

// Uses WithParamInterface rather than TestWithParam, because the latter would bring in a second
// ::testing::Test base beside the one from RenderModel.
class BrokenMaterials : public RenderModel, public ::testing::WithParamInterface<BrokenMaterial> {};

TEST_P(BrokenMaterials, GiveOneErrorNamingTheFileAndAGreyFallback) {
    if (GetParam().text) tw.writeAsset("Materials/Bad.json", GetParam().text);
    auto first = tw.world->materials().get("Bad");
    // The second request must return the fallback made by the first, so the file's problem is
    // logged once and not at every lookup.
    auto again = tw.world->materials().get("Bad");
    ASSERT_EQ(errors().size(), 1u) << "the error is not repeated";
    const std::string err = errors()[0];
    EXPECT_NE(err.find("Bad.json"), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().reason), std::string::npos) << err;
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->name, "Bad");
    EXPECT_EQ(first->color("_Color"), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(first->hasProperty("_MainTex"));
}

// The two number cases fail at different stages: 1e400 does not fit a double, so parsing refuses
// it, while 1e39 is a valid double but above the largest float, about 3.4e38, and is refused as a
// colour. The pointer into kDeepShader stays valid because that string has static lifetime.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMaterials,
    ::testing::Values(BrokenMaterial{"missing", nullptr, "not found"},
                      BrokenMaterial{"notJson", R"({"shader": "Lit",)", "parse"},
                      BrokenMaterial{"badColour", R"({"colors": {"_Color": "orange"}})", "colour \"_Color\""},
                      BrokenMaterial{"badOffset", R"({"offsets": {"_MainTex": [1]}})", "offset \"_MainTex\""},
                      BrokenMaterial{"unknownShader", R"({"shader": "Glass"})", "shader \"Glass\""},
                      BrokenMaterial{"unknownKey", R"({"colours": {}})", "unknown key \"colours\""},
                      BrokenMaterial{"numberBeyondDouble", R"({"colors": {"_Color": [1e400, 0, 0]}})", "number overflow"},
                      BrokenMaterial{"colourBeyondFloat", R"({"colors": {"_Color": [1e39, 0, 0]}})", "colour \"_Color\""},
                      BrokenMaterial{"deepShader", kDeepShader.c_str(), "shader [[[[[[[[[...]]]]]]]]]"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// ---------------------------------------------------------------- particles

struct BurstEnd {
    const char* name;
    // In the cases below 1 deactivates the object when the burst ends, and 0 leaves it active with
    // the burst stopped.
    int stopAction;
    bool loop;
    bool activeAfter;
    bool playingAfter;
};
void PrintTo(const BurstEnd& c, std::ostream* os) { *os << c.name; }

class BurstEnds : public RenderModel, public ::testing::WithParamInterface<BurstEnd> {};

// With frames of 1/60 s, a 0.5 s burst has run 0.483 s after 29 frames and must still play. Frame
// 30 brings it to 0.5 s, and the end must show within that same frame.
TEST_P(BurstEnds, AtTheDurationAndNotBefore) {
    const BurstEnd& c = GetParam();
    loadScene(R"([{"id": "fx", "components": [{"type": "ParticleSystem", "duration": 0.5, "stopAction": )" +
              std::to_string(c.stopAction) + R"(, "loop": )" + (c.loop ? "true" : "false") + "}]}]");
    auto* ps = get<ParticleSystem>("fx");
    ASSERT_TRUE(ps);
    const unsigned firstSeed = ps->seed();
    tw.frames(29);  // 1/60 s frames: 0.483 s
    EXPECT_TRUE(ps->object().activeSelf());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->time(), 29 / 60.0f, 1e-4);
    tw.frames(1);
    EXPECT_EQ(ps->object().activeSelf(), c.activeAfter);
    EXPECT_EQ(ps->isPlaying(), c.playingAfter);
    if (c.loop) {
        EXPECT_NE(ps->seed(), firstSeed) << "each round is a new burst";
        // A new round restarts the clock near zero instead of letting it run on past the duration.
        EXPECT_LT(ps->time(), 1e-3);
    }
}

// The loop case also asks for stopAction 1, to show that a looping burst starts over and leaves
// its object active.
INSTANTIATE_TEST_SUITE_P(Cases, BurstEnds,
                         ::testing::Values(BurstEnd{"disable", 1, false, false, false},
                                           BurstEnd{"none", 0, false, true, false},
                                           BurstEnd{"loop", 1, true, true, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(RenderModel, ActivatingAPlayingBurstAgainDoesNotRestartIt) {
    loadScene(R"([{"id": "fx", "active": false, "components": [{"type": "ParticleSystem", "duration": 0.5}]}])");
    auto* ps = get<ParticleSystem>("fx");
    Object& fx = ps->object();
    tw.frames(5);
    EXPECT_FALSE(ps->isPlaying()) << "an inactive burst waits";

    fx.setActive(true);
    const unsigned seed = ps->seed();
    tw.frames(12);
    // The object is already active, so this call must change nothing: after 12 frames the clock
    // still reads 12/60 = 0.2 s, with the same seed.
    fx.setActive(true);
    EXPECT_NEAR(ps->time(), 0.2f, 1e-4);
    EXPECT_EQ(ps->seed(), seed);

    // With the 12 frames before, this makes 30, or 0.5 s. The scene sets no stopAction, so going
    // inactive at the end is the default. The next activation is a real change and starts a new
    // burst.
    tw.frames(18);
    ASSERT_FALSE(fx.activeSelf());
    fx.setActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), 0);
    EXPECT_NE(ps->seed(), seed);
}

TEST_F(RenderModel, ParticlesFollowSeedTimeObjectAndGravity) {
    loadScene(R"([{"id": "fx", "position": [1, 2, 3], "components": [{"type": "ParticleSystem", "count": 20,
                   "duration": 1, "startSpeed": 4, "gravity": 0, "startColor": "#ff0000", "playOnEnable": false}]}])");
    auto* ps = get<ParticleSystem>("fx");
    std::vector<BurstParticle> p;
    particlePositions(*ps, p);
    EXPECT_TRUE(p.empty()) << "nothing before play";

    ps->play();
    particlePositions(*ps, p);
    ASSERT_EQ(p.size(), 20u);
    for (const auto& q : p) EXPECT_EQ(q.position, Vec3(1, 2, 3));

    tw.frames(15);  // 0.25 s
    std::vector<BurstParticle> still, again, fallen, moved;
    particlePositions(*ps, still);
    particlePositions(*ps, again);
    // No frame runs between these queries, so seed and time stay fixed and each difference between
    // two lists comes from the one value changed. Particles keep their index, which lets the loop
    // below compare them pairwise.
    ps->gravity = 8;
    particlePositions(*ps, fallen);
    ps->object().setPosition({11, 2, 3});
    particlePositions(*ps, moved);
    ASSERT_EQ(still.size(), 20u);
    ASSERT_EQ(fallen.size(), 20u);
    ASSERT_EQ(moved.size(), 20u);
    const float t = ps->time();
    for (std::size_t i = 0; i < still.size(); ++i) {
        const float d = glm::length(still[i].position - Vec3(1, 2, 3));
        // Without gravity the distance is speed times t, with speeds from half of startSpeed up to
        // all of it: at t = 0.25 between 0.5 and 1. The 1e-4 absorbs float rounding.
        EXPECT_GE(d, 0.5f * 4 * t - 1e-4f);
        EXPECT_LE(d, 4 * t + 1e-4f);
        EXPECT_EQ(still[i].position, again[i].position) << "same seed and time, same particle";
        // The fall is half of gravity times t squared: 0.5 * 8 * 0.0625 = 0.25 below the
        // gravity-free position.
        EXPECT_NEAR(fallen[i].position.y - still[i].position.y, -0.5f * 8 * t * t, 1e-4);
        // Particles in flight follow the object: its move from x = 1 to x = 11 shifts each of them
        // by 10.
        EXPECT_NEAR(moved[i].position.x - fallen[i].position.x, 10, 1e-4);
        EXPECT_EQ(still[i].color, (Color{1, 0, 0, 1}));
    }
}

TEST_F(RenderModel, ConeParticlesLeaveAlongTheObjectsUp) {
    loadScene(R"([{"id": "fx", "rotation": [90, 0, 0], "components": [{"type": "ParticleSystem", "count": 50,
                   "shape": 1, "gravity": 0}]}])");
    auto* ps = get<ParticleSystem>("fx");
    // Time must pass first: at time 0 the particles sit on the object, and a zero offset has no
    // direction to normalise.
    tw.frames(6);
    std::vector<BurstParticle> p;
    particlePositions(*ps, p);
    ASSERT_EQ(p.size(), 50u);
    // The object is turned by 90 degrees about x, so a cone fixed to the world's up would fail.
    // Each direction may lie at most 30 degrees off the object's own up, a cosine of at least
    // about 0.866.
    const Vec3 up = ps->object().up();
    for (const auto& q : p)
        EXPECT_GE(glm::dot(glm::normalize(q.position - ps->position()), up), std::cos(glm::radians(30.0f)) - 1e-4f);
}

// ---------------------------------------------------------------- camera

struct CameraSetup {
    int depth;
    bool objectActive = true;
    bool enabled = true;
};

struct CameraCase {
    const char* name;
    std::vector<CameraSetup> cameras;
    int expected;  // index into cameras, -1 for none
};
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class ActiveCamera : public RenderModel, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(ActiveCamera, IsTheEnabledOneOnAnActiveObjectWithTheHighestDepth) {
    std::vector<const Camera*> made;
    for (const CameraSetup& s : GetParam().cameras) {
        Object* o = tw.world->createObject("cam");
        auto* cam = o->addComponent<Camera>();
        cam->depth = s.depth;
        cam->setEnabled(s.enabled);
        o->setActive(s.objectActive);
        made.push_back(cam);
    }
    // The expected camera is compared by pointer, since all of them share one name and could not
    // be told apart by it.
    const Camera* want = GetParam().expected < 0 ? nullptr : made[GetParam().expected];
    EXPECT_EQ(activeCamera(*tw.world), want);
}

// In the inner braces the second value is the object's flag and the third the camera's own: {5,
// false} is a camera on an inactive object, {5, true, false} a disabled one. Either is passed over
// even with the highest depth. Between equal depths the camera created first wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActiveCamera,
    ::testing::Values(CameraCase{"highestDepth", {{0}, {2}, {1}}, 1},
                      CameraCase{"inactiveObjectSkipped", {{0}, {5, false}}, 0},
                      CameraCase{"disabledSkipped", {{0}, {5, true, false}}, 0},
                      CameraCase{"firstOfEqualDepth", {{3}, {3}}, 0},
                      CameraCase{"noneLeft", {{1, false}, {2, true, false}}, -1}),
    [](const auto& tc) { return std::string(tc.param.name); });

} // namespace
} // namespace wr::test
