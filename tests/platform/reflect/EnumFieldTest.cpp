// Enumeration fields take only the values their enum declares; anything else refuses the file,
// naming file, object and field.
#include <gtest/gtest.h>

#include <array>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Not contiguous, so a number inside the range can still be outside the list.
enum class Gear { Reverse = -1, Neutral = 0, Drive = 4 };
constexpr auto enumValues(Gear) { return std::array{Gear::Reverse, Gear::Neutral, Gear::Drive}; }

class Gearbox : public Component {
public:
    Gear gear = Gear::Neutral;
    static void reflect(TypeBuilder<Gearbox>& t) { t.field("gear", &Gearbox::gear); }
};

class EnumFields : public ::testing::Test {
protected:
    TestWorld tw{[](ComponentRegistry& r) { r.add<Gearbox>(); }};

    // Loads a scene whose one Gearbox has `"gear": value`; returns the error line, "" when it loaded.
    std::string load(const std::string& value) {
        tw.writeAsset("Scenes/Car.json", R"({"format": 1, "objects": [{"id": "car", "components": [
            {"type": "Gearbox", "gear": )" + value + "}]}]}");
        tw.world->log().clear();
        if (tw.world->loadSceneNow("Car")) return "";
        return tw.world->log().lines().empty() ? "(no error line)" : tw.world->log().lines().back().text;
    }
};

TEST_F(EnumFields, DeclaredValuesLoad) {
    const std::pair<const char*, Gear> good[] = {{"-1", Gear::Reverse}, {"0", Gear::Neutral}, {"4", Gear::Drive},
                                                 {"4.0", Gear::Drive}};
    for (const auto& [text, gear] : good) {
        EXPECT_EQ(load(text), "") << text;
        EXPECT_EQ(tw.object("car").getComponent<Gearbox>()->gear, gear) << text;
    }
}

TEST_F(EnumFields, ValuesOutsideTheListRefuseTheFileNamingFileObjectAndField) {
    for (const char* bad : {"1", "3", "5", "-2", "2.5", "\"Drive\"", "true", "null", "[4]"}) {
        const std::string err = load(bad);
        for (const char* part : {"Scenes/Car.json", "object 'car'", "field 'Gearbox.gear'", "a Gear, one of -1, 0, 4"})
            EXPECT_NE(err.find(part), std::string::npos) << bad << ": " << err << "\nmissing: " << part;
        EXPECT_TRUE(tw.world->roots().empty()) << bad;
    }
}

} // namespace
} // namespace wr::test
