// Wired calls of events (a button's onClick, a slider's onValueChanged, a field's onEndEdit) are
// checked when the file loads: the operation must exist on the target and take what the call
// gives. Anything else refuses the file, naming file, object and field.
#include <gtest/gtest.h>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Each operation overwrites one record with its name and argument, so a test can check both which
// operation ran and what it received by comparing a single string. The four cover the kinds of
// argument a call can give: nothing, a number, a text and an object.
class Target : public Component {
public:
    std::string lastCall;
    void Go() { lastCall = "Go"; }
    // The cast drops the fraction, so 7.0f is recorded as "SetLevel 7" and not with the six
    // decimals std::to_string gives a float.
    void SetLevel(float v) { lastCall = "SetLevel " + std::to_string(static_cast<int>(v)); }
    void SetName(std::string s) { lastCall = "SetName " + s; }
    // A null object is recorded as "Show null" and not dereferenced.
    void Show(Object* o) { lastCall = "Show " + (o ? o->name : std::string("null")); }
    // The names given here are the ones a wired call's "method" is looked up by; an operation left
    // out could not be wired.
    static void reflect(TypeBuilder<Target>& t) {
        t.method("Go", &Target::Go).method("SetLevel", &Target::SetLevel).method("SetName", &Target::SetName)
            .method("Show", &Target::Show);
    }
};

// The event sources and how a test fires each: a button passes nothing, a slider its number,
// an input field its text.
enum class Source { Button, Slider, Field };

// The last branch takes whatever is not a button or a slider, so a new Source would pass for an
// InputField until it gets its own branch here and in fieldOf().
const char* typeOf(Source s) {
    return s == Source::Button ? "Button" : s == Source::Slider ? "Slider" : "InputField";
}
const char* fieldOf(Source s) {
    return s == Source::Button ? "onClick" : s == Source::Slider ? "onValueChanged" : "onEndEdit";
}

// The component is used without a null check, so src must come from a scene that load() built for
// the same source. The 7 and "typed" sent here are what the dynamic cases expect to find in the
// record.
void fire(Object& src, Source s) {
    switch (s) {
    case Source::Button: src.getComponent<Button>()->onClick.invoke(); break;
    case Source::Slider: src.getComponent<Slider>()->onValueChanged.invoke(7.0f); break;
    case Source::Field: src.getComponent<InputField>()->onEndEdit.invoke(EventArg::of(std::string("typed"))); break;
    }
}

struct WireCase {
    const char* name;
    Source source;
    // Pasted into the scene text as it stands, so it must be a complete JSON object.
    const char* call;      // one wired call
    const char* expected;  // good: the target's record after firing; bad: part of the error
};

class EventWiring : public ::testing::Test {
protected:
    // Target has to be registered before a scene can name it as a component type.
    TestWorld tw{[](ComponentRegistry& r) { r.add<Target>(); }};

    // Loads "src" with the call wired into its event and "t" with a Target; the error line or "".
    std::string load(const WireCase& c) {
        // For a button the second object becomes {"type": "Button", "onClick": [call]}. The
        // target's id "t" and name "T" differ on purpose in the checks: calls refer to "#t", while
        // Show records the name, "Show T".
        tw.writeAsset("Scenes/Wired.json", std::string(R"({"format": 1, "objects": [
            {"id": "t", "name": "T", "components": [{"type": "Target"}]},
            {"id": "src", "components": [{"type": ")") + typeOf(c.source) + R"(", ")" + fieldOf(c.source) +
                                               R"(": [)" + c.call + "]}]}]}");
        // Cleared right before loading, so the last log line belongs to this load.
        tw.world->log().clear();
        if (tw.world->loadSceneNow("Wired")) return "";
        // A refusal that logs nothing gets its own text, because an empty string means the scene
        // loaded.
        return tw.world->log().lines().empty() ? "(no error line)" : tw.world->log().lines().back().text;
    }
};

// The fixture derives from plain Test, so the parameter interface is added here to give the tests
// GetParam().
class GoodWiring : public EventWiring, public ::testing::WithParamInterface<WireCase> {};

TEST_P(GoodWiring, LoadsAndCallsTheOperation) {
    const WireCase& c = GetParam();
    // Must be an ASSERT: after a refused load there would be no objects for fire() to work on.
    ASSERT_EQ(load(c), "");
    fire(tw.object("src"), c.source);
    EXPECT_EQ(tw.object("T").getComponent<Target>()->lastCall, c.expected);
}

// "#t:Target" names the component, while "#t" leaves it to be found by the operation. A bool is
// accepted for a number, so true arrives as 1. In sliderFixedArg the slider sends 7 but the record
// says 2: without "dynamic": true the call's own argument is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodWiring,
    ::testing::Values(
        WireCase{"typed", Source::Button, R"({"target": "#t:Target", "method": "Go"})", "Go"},
        WireCase{"anyComponent", Source::Button, R"({"target": "#t", "method": "Go"})", "Go"},
        WireCase{"number", Source::Button, R"({"target": "#t", "method": "SetLevel", "arg": 3})", "SetLevel 3"},
        WireCase{"boolIsNumber", Source::Button, R"({"target": "#t", "method": "SetLevel", "arg": true})",
                 "SetLevel 1"},
        WireCase{"text", Source::Button, R"({"target": "#t", "method": "SetName", "arg": "x"})", "SetName x"},
        WireCase{"object", Source::Button, R"({"target": "#t", "method": "Show", "arg": "#t"})", "Show T"},
        WireCase{"sliderValue", Source::Slider, R"({"target": "#t", "method": "SetLevel", "dynamic": true})",
                 "SetLevel 7"},
        WireCase{"sliderFixedArg", Source::Slider, R"({"target": "#t", "method": "SetLevel", "arg": 2})",
                 "SetLevel 2"},
        WireCase{"fieldText", Source::Field, R"({"target": "#t", "method": "SetName", "dynamic": true})",
                 "SetName typed"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class BadWiring : public EventWiring, public ::testing::WithParamInterface<WireCase> {};

TEST_P(BadWiring, RefusesTheFileNamingFileObjectAndField) {
    const WireCase& c = GetParam();
    const std::string err = load(c);
    // For a slider this gives "field 'Slider.onValueChanged'", the form the error has to use.
    const std::string field = std::string("field '") + typeOf(c.source) + "." + fieldOf(c.source) + "'";
    for (const std::string& part : {std::string("Scenes/Wired.json"), std::string("object 'src'"), field,
                                    std::string(c.expected)})
        EXPECT_NE(err.find(part), std::string::npos) << err << "\nmissing: " << part;
    // The target object is sound and comes first in the file, yet it must not stay behind when the
    // call on the second object is refused.
    EXPECT_TRUE(tw.world->roots().empty());
}

// Each expected text is only a fragment of the error. The cases cover a missing operation or
// component, an argument of the wrong kind, and malformed calls. Conversion has limits: a bool may
// stand for a number, but a slider's number is not turned into text for SetName. The misspelt
// "agr" must be reported as an unknown key and not as a missing argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadWiring,
    ::testing::Values(
        WireCase{"noSuchOperation", Source::Button, R"({"target": "#t", "method": "Nope"})",
                 "no component there has an operation Nope"},
        WireCase{"noSuchOperationOnType", Source::Button, R"({"target": "#t:Target", "method": "Nope"})",
                 "Target has no operation Nope"},
        WireCase{"typeNotOnTheObject", Source::Button, R"({"target": "#t:Button", "method": "Go"})",
                 "the object has no Button"},
        WireCase{"argToOperationWithout", Source::Button, R"({"target": "#t", "method": "Go", "arg": 1})",
                 "Target.Go takes nothing, the call gives a number"},
        WireCase{"missingArg", Source::Button, R"({"target": "#t", "method": "SetLevel"})",
                 "Target.SetLevel takes a number, the call gives nothing"},
        WireCase{"textForNumber", Source::Button, R"({"target": "#t", "method": "SetLevel", "arg": "x"})",
                 "takes a number, the call gives a text"},
        WireCase{"numberForObject", Source::Button, R"({"target": "#t", "method": "Show", "arg": 2})",
                 "takes a scene object, the call gives a number"},
        WireCase{"dynamicWithoutValue", Source::Button, R"({"target": "#t", "method": "SetLevel", "dynamic": true})",
                 "this event passes no value"},
        WireCase{"dynamicNumberForText", Source::Slider, R"({"target": "#t", "method": "SetName", "dynamic": true})",
                 "Target.SetName takes a text, the call gives a number"},
        WireCase{"dynamicTextForNumber", Source::Field, R"({"target": "#t", "method": "SetLevel", "dynamic": true})",
                 "takes a number, the call gives a text"},
        WireCase{"dynamicToOperationWithout", Source::Slider, R"({"target": "#t", "method": "Go", "dynamic": true})",
                 "Target.Go takes nothing, the call gives a number"},
        WireCase{"dynamicAndArg", Source::Slider,
                 R"({"target": "#t", "method": "SetLevel", "arg": 1, "dynamic": true})", "either"},
        WireCase{"dynamicNotBool", Source::Slider, R"({"target": "#t", "method": "SetLevel", "dynamic": 1})",
                 "\"dynamic\": true or false"},
        WireCase{"misspeltKey", Source::Button, R"({"target": "#t", "method": "SetLevel", "agr": 1})",
                 "unknown key \"agr\""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace wr::test
