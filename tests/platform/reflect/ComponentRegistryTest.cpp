// Component types are registered under their class name, read off the C++ type at compile time,
// and a name registers once.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/TypeName.h"
#include "platform/scene/Component.h"

namespace wr::test {

struct Outer {
    struct Nested {};
};
template <class A, class B>
struct Pair {};

namespace other {
// The same class name as the one below, in another namespace.
class Gauge : public Component {
public:
    static void reflect(TypeBuilder<Gauge>&) {}
};
} // namespace other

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

// Registering once more must leave the first record whole: the registry once replaced the record
// by name while the table by C++ type still pointed at the freed one (run under the sanitizer).
TEST(ComponentRegistryNames, ASecondRegistrationOfATakenNameIsRefusedNamingTheType) {
    struct Case {
        const char* what;
        void (*add)(ComponentRegistry&);
        const char* namedType;
    };
    const Case cases[] = {
        {"the same class", [](ComponentRegistry& r) { r.add<Gauge>(); }, "wr::test::"},
        {"a namesake in another namespace", [](ComponentRegistry& r) { r.add<other::Gauge>(); },
         "wr::test::other::Gauge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComponentRegistry registry;
        registry.add<Gauge>();
        const ComponentType* first = registry.find("Gauge");
        try {
            c.add(registry);
            ADD_FAILURE() << "the second registration was accepted";
        } catch (const std::invalid_argument& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(c.namedType), std::string::npos) << text;
            EXPECT_NE(text.find("\"Gauge\""), std::string::npos) << text;
        }
        EXPECT_EQ(registry.find("Gauge"), first);
        EXPECT_EQ(registry.find(typeid(Gauge)), first);
        EXPECT_EQ(registry.find(typeid(other::Gauge)), nullptr);
        ASSERT_NE(first->findField("level"), nullptr);
        auto made = first->make();
        EXPECT_NE(dynamic_cast<Gauge*>(made.get()), nullptr);
    }
}

} // namespace
} // namespace wr::test
