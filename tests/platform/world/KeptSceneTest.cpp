// A scene file read once is kept: loading it again copies the kept tree, which must behave as a
// fresh read of the file, references between roots included, and a changed file is read anew.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

struct Counter : Component {
    int count = 0;
    void Add() { ++count; }
    static void reflect(TypeBuilder<Counter>& t) { t.method("Add", &Counter::Add); }
};

TEST(KeptSceneTest, ALoadAgainIsAFreshCopyAndAChangedFileIsReadAnew) {
    TestWorld w;
    w.writeAsset("Scenes/Two.json", R"({"format": 1, "objects": [
      {"id": "label", "name": "Label", "components": [{"type": "Text", "text": "first"}]},
      {"id": "keeper", "name": "Keeper", "components": [{"type": "Text", "text": "other"}],
       "children": [{"name": "Child"}]}]})");
    ASSERT_TRUE(w.world->loadSceneNow("Two"));
    w.frames(1);
    w.object("Label").getComponent<Text>()->text = "changed at run time";
    w.world->destroy(w.object("Child"));
    w.frames(1);

    ASSERT_TRUE(w.world->loadSceneNow("Two"));
    w.frames(1);
    EXPECT_EQ(w.object("Label").getComponent<Text>()->text, "first");
    EXPECT_EQ(w.object("Keeper").childCount(), 1u);

    w.writeAsset("Scenes/Two.json", R"({"format": 1, "objects": [
      {"id": "label", "name": "Label", "components": [{"type": "Text", "text": "second version"}]}]})");
    ASSERT_TRUE(w.world->loadSceneNow("Two"));
    w.frames(1);
    EXPECT_EQ(w.object("Label").getComponent<Text>()->text, "second version");
    EXPECT_EQ(w.world->find("Keeper"), nullptr);
}

// A reference from one root to another points, in the copy, at the copy.
TEST(KeptSceneTest, ReferencesBetweenRootsPointIntoTheCopy) {
    TestWorld w([](ComponentRegistry& r) { r.add<Counter>(); });
    w.writeAsset("Scenes/Refs.json", R"({"format": 1, "objects": [
      {"id": "counter", "name": "Counter", "components": [{"type": "Counter"}]},
      {"id": "button", "name": "Button", "components": [{"type": "Button",
         "onClick": [{"target": "#counter:Counter", "method": "Add"}]}]}]})");
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(w.world->loadSceneNow("Refs")) << load;
        w.frames(1);
        w.object("Button").getComponent<Button>()->click();
        EXPECT_EQ(w.object("Counter").getComponent<Counter>()->count, 1) << "load " << load;
    }
}

} // namespace
} // namespace wr::test
