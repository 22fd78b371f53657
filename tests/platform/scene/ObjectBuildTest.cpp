// Detached trees built through Object's public build interface (what scene files and copies use)
// stay without life calls until the world makes them live, and then run them in file order.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/ProbeComponent.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

using V = std::vector<std::string>;

// Builds object trees by hand, outside any world, and checks when they come to life. Components
// are attached and children added while the tree is detached, and nothing is written to the
// journal until adopt hands the root to the world. The tests also pin down what addChild refuses,
// so that a live object is never changed through the build interface.
class ObjectBuild : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    TestWorld tw{[](ComponentRegistry& r) { r.add<Probe>(); }};

    // Creates the component with its registry entry, so that its type name can be read before it
    // belongs to any world.
    std::shared_ptr<Component> probe(const std::string& label) {
        auto p = Component::create<Probe>(tw.registry.find("Probe"));
        p->label = label;
        return p;
    }
};

TEST_F(ObjectBuild, ADetachedTreeRunsNothingUntilItIsMadeLive) {
    auto root = std::make_shared<Object>("root");
    root->attachComponent(probe("r"));
    auto child = std::make_shared<Object>("child");
    child->attachComponent(probe("c"));
    child->setLocalPosition({0, 2, 0});
    root->addChild(child);
    root->setLocalPosition({1, 0, 0});
    auto hidden = std::make_shared<Object>("hidden");
    hidden->setActive(false);
    hidden->attachComponent(probe("h"));
    root->addChild(hidden);

    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(root->world(), nullptr);
    EXPECT_FALSE(child->activeInHierarchy());
    // Local positions add up through the parents even without a world: (1, 0, 0) + (0, 2, 0).
    EXPECT_EQ(child->position(), Vec3(1, 2, 0));
    EXPECT_EQ(componentTypeName(*child->components().front()), "Probe");

    // The position given here replaces the root's own (1, 0, 0), so the child moves to (5, 2, 0).
    // The hidden object joins the world too, but being inactive it gets no calls.
    Object* live = tw.world->tree().adopt(root, nullptr, Vec3(5, 0, 0));
    EXPECT_EQ(journal(), (V{"r:created", "r:enabled", "c:created", "c:enabled"}));
    EXPECT_EQ(live->world(), tw.world.get());
    EXPECT_EQ(child->position(), Vec3(5, 2, 0));
    EXPECT_FALSE(hidden->activeInHierarchy());
}

TEST_F(ObjectBuild, AddChildRefusesLiveObjectsAndChildrenThatHaveAParent) {
    Object* live = tw.world->createObject("live");
    auto detached = std::make_shared<Object>("detached");
    EXPECT_THROW(live->addChild(std::make_shared<Object>("x")), std::logic_error);
    EXPECT_THROW(detached->addChild(live->shared_from_this()), std::logic_error);
    auto owned = std::make_shared<Object>("owned");
    detached->addChild(owned);
    EXPECT_THROW(std::make_shared<Object>("other")->addChild(owned), std::logic_error);
    // A refused addChild must leave both sides as they were: owned keeps its first parent, and
    // detached has gained nothing from the refused live object.
    EXPECT_EQ(owned->parent(), detached.get());
    EXPECT_EQ(detached->childCount(), 1u);
}

} // namespace
} // namespace wr::test
