// The life of components: order of calls in a scene load and a copy, deferred life of inactive
// objects, end-of-frame destruction, scene switches and survivors.
#include <gtest/gtest.h>

#include "platform/scene/Event.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

using V = std::vector<std::string>;

// Drives a world frame by frame and compares the journal, in which Probe components note their
// life calls as label:call, with the expected order. The journal is shared between tests, so SetUp
// empties it, and tests clear it again to see only the calls from that point on. Loading with
// loadSceneNow and activating an object run created and enabled at once. Start, update,
// destruction and the switch made by loadScene wait for tw.frames, so it matters on which side of
// a frame a check stands.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    // Probe has to be in the registry before a scene file can name it as a component type.
    TestWorld tw{[](ComponentRegistry& r) { r.add<Probe>(); }};

    // Only writes the file. The test decides when it is loaded and whether at once, at the end of
    // a frame or in the background.
    void scene(const std::string& name, const std::string& objects) {
        tw.writeAsset("Scenes/" + name + ".json", R"({"format": 1, "objects": )" + objects + "}");
    }
};

// The shape tells depth-first from breadth-first order: b is a child of a and must come before a's
// sibling c, whereas going level by level would put c first.
const char* kTree = R"([
  {"id": "a", "components": [{"type": "Probe", "label": "a1"}, {"type": "Probe", "label": "a2"}],
   "children": [{"id": "b", "components": [{"type": "Probe", "label": "b"}]}]},
  {"id": "c", "components": [{"type": "Probe", "label": "c"}]}
])";

TEST_F(Lifecycle, SceneLoadRunsCreatedEnabledInFileOrderAndStartsNextFrame) {
    scene("S", kTree);
    ASSERT_TRUE(tw.world->loadSceneNow("S"));
    EXPECT_EQ(journal(), (V{"a1:created", "a1:enabled", "a2:created", "a2:enabled", "b:created", "b:enabled",
                            "c:created", "c:enabled"}));
    journal().clear();
    tw.frames(1);
    // The calls are checked by kind here. That every start comes before the first update is
    // checked in the copy test, which compares the whole journal.
    EXPECT_EQ(entries("start"), (V{"a1:start", "a2:start", "b:start", "c:start"}));
    EXPECT_EQ(entries("update"), (V{"a1:update", "a2:update", "b:update", "c:update"}));
}

TEST_F(Lifecycle, CopyRunsTheSameOrderAndStartsBeforeItsFirstUpdate) {
    scene("S", R"([{"id": "t", "active": false, "components": [{"type": "Probe", "label": "t1"}],
                    "children": [{"id": "u", "components": [{"type": "Probe", "label": "u"}]}]}])");
    ASSERT_TRUE(tw.world->loadSceneNow("S"));
    EXPECT_TRUE(journal().empty()) << "an inactive template gets no calls";
    Object* tmpl = tw.world->find("t");
    Object* copy = tw.world->instantiate(*tmpl);
    EXPECT_TRUE(journal().empty()) << "the copy keeps the template's inactive flag";
    // Activating the root also brings its child to life, because u itself is not flagged inactive.
    // The parent's calls come first.
    copy->setActive(true);
    EXPECT_EQ(journal(), (V{"t1:created", "t1:enabled", "u:created", "u:enabled"}));
    journal().clear();
    tw.frames(1);
    // Starts are finished for the whole tree before updates begin: u:start comes before t1:update,
    // not after it.
    EXPECT_EQ(journal(), (V{"t1:start", "u:start", "t1:update", "u:update"}));
}

TEST_F(Lifecycle, InactiveObjectGetsNoCallsUntilFirstActivated) {
    scene("S", R"([{"id": "p", "active": false, "components": [{"type": "Probe", "label": "p"}]}])");
    ASSERT_TRUE(tw.world->loadSceneNow("S"));
    tw.frames(3);
    EXPECT_TRUE(journal().empty());
    tw.world->find("p")->setActive(true);
    EXPECT_EQ(journal(), (V{"p:created", "p:enabled"}));
    tw.frames(1);
    // Both calls reach the journal at once, without a frame: one disabled, and a second enabled
    // beside the one from the first activation.
    tw.world->find("p")->setActive(false);
    tw.world->find("p")->setActive(true);
    EXPECT_EQ(entries("created").size(), 1u) << "created runs once";
    EXPECT_EQ(entries("enabled").size(), 2u);
    EXPECT_EQ(entries("disabled").size(), 1u);
    EXPECT_EQ(entries("start").size(), 1u) << "starts runs once";
}

TEST_F(Lifecycle, DeactivatedBeforeItsFirstFrameStartsOnlyWhenActiveAgain) {
    scene("S", R"([{"id": "p", "components": [{"type": "Probe", "label": "p"}]}])");
    ASSERT_TRUE(tw.world->loadSceneNow("S"));
    tw.world->find("p")->setActive(false);
    // Frames that pass while the object is inactive do not use up its start, which stays due and
    // runs in the first frame after reactivation.
    tw.frames(2);
    EXPECT_TRUE(entries("start").empty());
    tw.world->find("p")->setActive(true);
    tw.frames(1);
    EXPECT_EQ(entries("start"), (V{"p:start"}));
}

TEST_F(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrameAndReferencesReadNull) {
    // The component on a names b before b appears in the file, and both forms must still resolve:
    // "#b" to the object and "#b:Probe" to its Probe.
    scene("S", R"([{"id": "a", "components": [{"type": "Probe", "label": "a", "target": "#b", "other": "#b:Probe"}]},
                   {"id": "b", "components": [{"type": "Probe", "label": "b"}]}])");
    ASSERT_TRUE(tw.world->loadSceneNow("S"));
    tw.frames(1);
    Probe* a = tw.world->find("a")->getComponent<Probe>();
    Object* b = tw.world->find("b");
    ASSERT_EQ(a->target.get(), b);
    ASSERT_TRUE(a->other.assigned());
    journal().clear();
    tw.world->destroy(*b);
    EXPECT_TRUE(a->target.assigned()) << "still there until the end of the frame";
    EXPECT_TRUE(entries("destroyed").empty());
    // This frame ends b, so the raw pointer must not be followed afterwards. The checks below go
    // through a's references and a fresh find, which read null.
    tw.frames(1);
    EXPECT_EQ(entries("destroyed"), (V{"b:destroyed"}));
    EXPECT_EQ(entries("disabled"), (V{"b:disabled"}));
    EXPECT_FALSE(a->target.assigned());
    EXPECT_EQ(a->other.get(), nullptr);
    EXPECT_EQ(tw.world->find("b"), nullptr);
    journal().clear();
    tw.frames(1);
    EXPECT_EQ(journal(), (V{"a:update"})) << "a destroyed component gets no further calls";
}

TEST_F(Lifecycle, DestroyedComponentGetsNoUpdateEvenInTheFrameItWasDestroyed) {
    scene("S", R"([{"id": "a", "components": [{"type": "Probe", "label": "a"}, {"type": "Probe", "label": "a2"}]}])");
    ASSERT_TRUE(tw.world->loadSceneNow("S"));
    tw.frames(1);
    auto& comps = tw.world->find("a")->components();
    tw.world->destroy(*comps[1]);
    journal().clear();
    tw.frames(1);
    // The component a2 is skipped by the update although its destruction takes effect only at the
    // end of this frame. Its disabled and destroyed calls therefore follow the update of a.
    EXPECT_EQ(journal(), (V{"a:update", "a2:disabled", "a2:destroyed"}));
    EXPECT_EQ(tw.world->find("a")->components().size(), 1u);
}

TEST_F(Lifecycle, SceneSwitchKeepsSurvivorsAndDestroysTheRest) {
    scene("One", R"([{"id": "keep", "components": [{"type": "Probe", "label": "keep"}]},
                     {"id": "gone", "components": [{"type": "Probe", "label": "gone"}]}])");
    scene("Two", R"([{"id": "fresh", "components": [{"type": "Probe", "label": "fresh"}]}])");
    ASSERT_TRUE(tw.world->loadSceneNow("One"));
    tw.frames(1);
    // The mark has to be set before the switch is carried out, since that is when unmarked objects
    // of the old scene are destroyed.
    tw.world->dontDestroyOnLoad(*tw.world->find("keep"));
    journal().clear();
    tw.world->loadScene("Two");
    EXPECT_EQ(tw.world->activeSceneName(), "One") << "a plain load switches at the end of the frame";
    tw.frames(1);
    EXPECT_EQ(tw.world->activeSceneName(), "Two");
    EXPECT_EQ(entries("destroyed"), (V{"gone:destroyed"}));
    ASSERT_NE(tw.world->find("keep"), nullptr);
    ASSERT_NE(tw.world->find("fresh"), nullptr);
    EXPECT_EQ(tw.world->find("gone"), nullptr);
    journal().clear();
    tw.frames(1);
    // The survivor is updated before the new scene's objects and is not started again, as its
    // start already ran in scene One.
    EXPECT_EQ(journal(), (V{"fresh:start", "keep:update", "fresh:update"}));
}

TEST_F(Lifecycle, BackgroundLoadReportsProgressThenSwitchesByItself) {
    scene("One", R"([{"id": "x"}])");
    scene("Two", R"([{"id": "y"}])");
    ASSERT_TRUE(tw.world->loadSceneNow("One"));
    auto op = tw.world->loadSceneAsync("Two");
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.0f);
    // The load takes two frames. The first raises progress from 0 to 0.9 with One still active,
    // and the second makes the switch. Code that waits for the new scene should therefore look at
    // isDone and not at a progress close to 1.
    tw.frames(1);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(tw.world->activeSceneName(), "One");
    tw.frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(tw.world->activeSceneName(), "Two");
    EXPECT_NE(tw.world->find("y"), nullptr);
}

TEST_F(Lifecycle, FailedSceneSwitchKeepsTheCurrentScene) {
    scene("One", R"([{"id": "x", "components": [{"type": "Probe", "label": "x"}]}])");
    // No type Nope is registered, so this scene cannot be built. That must come out before the old
    // scene is torn down, which is why x is still there and has received no destroyed call.
    scene("Broken", R"([{"id": "y", "components": [{"type": "Nope"}]}])");
    ASSERT_TRUE(tw.world->loadSceneNow("One"));
    tw.world->loadScene("Broken");
    tw.frames(1);
    EXPECT_EQ(tw.world->activeSceneName(), "One");
    EXPECT_NE(tw.world->find("x"), nullptr);
    EXPECT_TRUE(entries("destroyed").empty());
}

TEST_F(Lifecycle, CopyRepointsInternalReferencesAndKeepsOutsideOnes) {
    scene("S", R"([
      {"id": "outside"},
      {"id": "t", "active": false,
       "components": [{"type": "Probe", "label": "root", "target": "#inner", "other": "#inner:Probe",
                       "list": ["#inner", "#outside"]}],
       "children": [{"id": "inner", "components": [{"type": "Probe", "label": "in", "target": "#outside"}]}]}])");
    ASSERT_TRUE(tw.world->loadSceneNow("S"));
    Object* tmpl = tw.world->find("t");
    Object* outside = tw.world->find("outside");
    Object* copy = tw.world->instantiate(*tmpl, nullptr, Vec3(5, 0, 0));
    Probe* root = copy->getComponent<Probe>();
    Object* innerCopy = copy->child(0);
    ASSERT_NE(innerCopy, tmpl->child(0));
    // References into the copied tree must lead to the copy's own objects, or the copy would act
    // on its template. This holds for object and component references and for entries of a list,
    // where the first moves to the copied child and the second stays on the outside object.
    EXPECT_EQ(root->target.get(), innerCopy);
    EXPECT_EQ(root->other.get(), innerCopy->getComponent<Probe>());
    ASSERT_EQ(root->list.size(), 2u);
    EXPECT_EQ(root->list[0].get(), innerCopy);
    EXPECT_EQ(root->list[1].get(), outside);
    EXPECT_EQ(innerCopy->getComponent<Probe>()->target.get(), outside);
    EXPECT_EQ(root->label, "root");
    EXPECT_FLOAT_EQ(copy->position().x, 5.0f);
    // The template itself is untouched.
    EXPECT_EQ(tmpl->getComponent<Probe>()->target.get(), tmpl->child(0));
}

TEST_F(Lifecycle, CopyUnderAParentKeepsTheLocalPlacement) {
    scene("S", R"([{"id": "parent", "position": [10, 0, 0]},
                   {"id": "t", "active": false, "position": [1, 2, 3]}])");
    ASSERT_TRUE(tw.world->loadSceneNow("S"));
    // No position is passed, so the template's (1, 2, 3) is kept as the local position. Under a
    // parent at x = 10 the copy stands at (11, 2, 3) in the world.
    Object* copy = tw.world->instantiate(*tw.world->find("t"), tw.world->find("parent"));
    EXPECT_EQ(copy->parent(), tw.world->find("parent"));
    EXPECT_FLOAT_EQ(copy->position().x, 11.0f);
    EXPECT_FLOAT_EQ(copy->position().z, 3.0f);
}

TEST_F(Lifecycle, WiredEventCallsTheOperationAndListenersCanBeRemoved) {
    scene("S", R"([{"id": "a", "components": [{"type": "Probe", "label": "a"}]}])");
    ASSERT_TRUE(tw.world->loadSceneNow("S"));
    Event e;
    WiredCall call;
    call.target = tw.world->find("a")->getRef<Probe>();
    call.method = "Ping";
    // The call is wired by hand here, so the test itself looks the operation up in the component's
    // type and stores the result beside its name.
    call.resolved = tw.world->find("a")->getComponent<Probe>()->type()->findMethod("Ping");
    e.calls.push_back(call);
    int heard = 0;
    e.addListener([&] { ++heard; });
    journal().clear();
    e.invoke();
    // Takes away only what addListener added: the second invoke pings a again but leaves heard at
    // 1.
    e.removeAllListeners();
    e.invoke();
    EXPECT_EQ(journal(), (V{"a:ping", "a:ping"})) << "wired calls stay";
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace wr::test
