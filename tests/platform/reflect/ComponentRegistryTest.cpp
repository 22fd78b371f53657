// Component types are registered under their class name, read off the C++ type at compile time.
#include <gtest/gtest.h>

#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/TypeName.h"
#include "platform/scene/Component.h"

namespace wr::test {

struct Outer {
    struct Nested {};
};
template <class A, class B>
struct Pair {};

namespace {

class Gauge : public Component {
public:
    float level = 0;
    static void reflect(TypeBuilder<Gauge>& t) { t.field("level", &Gauge::level); }
};

TEST(TypeNames, DropNamespacesAndEnclosingClassesButKeepTemplateArguments) {
    struct Case {
        std::string_view name, expected;
    };
    const Case cases[] = {
        {typeNameOf<Gauge>(), "Gauge"},  // inside an anonymous namespace
        {typeNameOf<Outer>(), "Outer"},
        {typeNameOf<Outer::Nested>(), "Nested"},
        {typeNameOf<Pair<Outer, int>>(), "Pair<wr::test::Outer, int>"},
        {typeNameOf<int>(), "int"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.name, c.expected);
    EXPECT_EQ(qualifiedTypeNameOf<Outer::Nested>(), "wr::test::Outer::Nested");
}

TEST(ComponentRegistryNames, AddTakesTheNameFromTheClass) {
    ComponentRegistry registry;
    registry.add<Gauge>();
    const ComponentType* byName = registry.find("Gauge");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->name, "Gauge");
    EXPECT_EQ(registry.find(typeid(Gauge)), byName);
    EXPECT_EQ(registry.names(), std::vector<std::string>{"Gauge"});
}

} // namespace
} // namespace wr::test
