// Scene and template files as an attacker or a broken disk writes them: every one is refused with
// one error line naming file, object and field, nothing of it is loaded, and the loader neither
// crashes, nor wraps a number, nor hangs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "platform/io/SceneLoader.h"
#include "platform/resources/Resources.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Unprivileged.h"

namespace wr::test {
namespace {

// A record nested in a component. A bad value inside it is reported under the component's field,
// as "Gauge.tuning", with "gain: " in the message.
struct Tuning {
    float gain = 1;
    static void reflect(TypeBuilder<Tuning>& t) { t.field("gain", &Tuning::gain); }
};

// One field of each number type the loader reads.
class Gauge : public Component {
public:
    int count = 0;
    unsigned flags = 0;
    short small = 0;
    long long big = 0;
    float speed = 0;
    double exact = 0;
    std::string label;
    Tuning tuning;
    static void reflect(TypeBuilder<Gauge>& t) {
        t.field("count", &Gauge::count).field("flags", &Gauge::flags).field("small", &Gauge::small)
            .field("big", &Gauge::big).field("speed", &Gauge::speed).field("exact", &Gauge::exact)
            .field("label", &Gauge::label).field("tuning", &Gauge::tuning);
    }
};

// Puts `levels` copies of open before inner and as many of close after it, reserving the full
// length first because the callers ask for up to 200000 levels. With open and inner empty it
// simply repeats close, which is how the wide array of "1," items is made.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int levels) {
    std::string s;
    s.reserve((open.size() + close.size()) * static_cast<std::size_t>(levels) + inner.size());
    for (int i = 0; i < levels; ++i) s += open;
    s += inner;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
}

// Wraps raw field text in a scene of one object, 'gm', with one Gauge. The text is pasted in
// unchecked, so a case can hold values that JSON itself doesn't allow.
std::string gauge(const std::string& fields) {
    return R"([{"id": "gm", "components": [{"type": "Gauge", )" + fields + "}]}]";
}

// One bad file and the pieces its error line must hold; unused pieces are null. The text is a
// function, not a string, so the very large ones are built only when their case runs.
struct Hostile {
    const char* name;
    std::string (*objects)();
    const char* mustContain[3];
};

class HostileScenes : public ::testing::TestWithParam<Hostile> {
protected:
    // Gauge has to be registered, or its cases would be refused for an unknown component type
    // before a field is looked at.
    TestWorld tw{[](ComponentRegistry& r) { r.add<Gauge>(); }};
};

TEST_P(HostileScenes, AreRefusedWholeWithOneLineNamingFileObjectAndField) {
    tw.writeAsset("Scenes/Bad.json", R"({"format": 1, "objects": )" + GetParam().objects() + "}");
    EXPECT_FALSE(tw.world->loadSceneNow("Bad"));
    const auto& lines = tw.world->log().lines();
    // Stops the test on any other count, since front() of an empty list is undefined. It also pins
    // that one bad file gives one line, not a trail of follow-up errors.
    ASSERT_EQ(lines.size(), 1u);
    const std::string& err = lines.front().text;
    EXPECT_NE(err.find("Scenes/Bad.json"), std::string::npos) << err;
    for (const char* part : GetParam().mustContain)
        if (part) {
            EXPECT_NE(err.find(part), std::string::npos) << err << "\nmissing: " << part;
        }
    EXPECT_LT(err.size(), 400u) << "a bad value is quoted by a short prefix only";
    // No object from the file may be left in the world, not even one read before the bad value.
    EXPECT_TRUE(tw.world->roots().empty());
}

// The numbers are picked so that a plain cast would hide the fault: 4294967306 is 2^32 + 10 and
// would become 10 in an int, 40000 would become -25536 in a short, and 18446744073709551615 would
// become -1 in a long long. 1e39 fits a double but not a float, whose largest value is about
// 3.4e38, so the field refuses it. 1e400 doesn't even fit a double, so the file fails earlier, as
// JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileScenes,
    ::testing::Values(
        Hostile{"nameNotAString", [] { return std::string(R"([{"id": "gm", "name": 5}])"); },
                {"object 'gm'", "field 'name'", "expected a string"}},
        Hostile{"nameAnObject", [] { return std::string(R"([{"name": {"a": 1}}])"); }, {"field 'name'", nullptr, nullptr}},
        Hostile{"numberBeyondDouble", [] { return std::string(R"([{"id": "gm", "position": [1e400, 0, 0]}])"); },
                {"not valid JSON", "1e400", nullptr}},
        Hostile{"numberBeyondDoubleInAField", [] { return gauge(R"("exact": -1e400)"); }, {"not valid JSON", nullptr, nullptr}},
        Hostile{"intBeyondItsType", [] { return gauge(R"("count": 4294967306)"); },
                {"object 'gm'", "field 'Gauge.count'", "from -2147483648 to 2147483647, got 4294967306"}},
        Hostile{"negativeUnsigned", [] { return gauge(R"("flags": -1)"); }, {"field 'Gauge.flags'", "from 0 to 4294967295", nullptr}},
        Hostile{"shortBeyondItsType", [] { return gauge(R"("small": 40000)"); }, {"field 'Gauge.small'", "from -32768 to 32767", nullptr}},
        Hostile{"beyondLongLong", [] { return gauge(R"("big": 18446744073709551615)"); },
                {"field 'Gauge.big'", "to 9223372036854775807", nullptr}},
        Hostile{"hugeWholeDoubleInAnInt", [] { return gauge(R"("count": 1e300)"); }, {"field 'Gauge.count'", "whole number", nullptr}},
        Hostile{"floatBeyondItsType", [] { return gauge(R"("speed": 1e39)"); }, {"field 'Gauge.speed'", "range of a float", nullptr}},
        Hostile{"floatBeyondItsTypeInARecord", [] { return gauge(R"("tuning": {"gain": -4e38})"); },
                {"field 'Gauge.tuning'", "gain: ", "range of a float"}},
        Hostile{"vectorBeyondFloat", [] { return std::string(R"([{"id": "gm", "scale": [1, 1e39, 1]}])"); },
                {"object 'gm'", "field 'scale'", "range of a float"}},
        Hostile{"deepValueOfTheWrongType", [] { return gauge("\"label\": " + nested("[", "1", "]", 100000)); },
                {"field 'Gauge.label'", "deeper than 16 levels", nullptr}},
        Hostile{"deepObjectValue", [] { return gauge("\"tuning\": " + nested("{\"a\":", "1", "}", 50000)); },
                {"field 'Gauge.tuning'", "deeper than 16 levels", nullptr}},
        Hostile{"wideValueOfTheWrongType", [] { return gauge("\"label\": [" + nested("", "", "1,", 200000) + "1]"); },
                {"field 'Gauge.label'", "expected a string, got [1,1,1", "..."}},
        Hostile{"longStringOfTheWrongType", [] { return gauge("\"count\": \"" + std::string(100000, 'x') + "\""); },
                {"field 'Gauge.count'", "xxx...", nullptr}},
        Hostile{"deepChildren",
                [] { return "[" + nested(R"({"name": "n", "children": [)", R"({"id": "leaf"})", "]}", 40000) + "]"; },
                {"object 'n'", "field 'children'", "deeper than 64 levels"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(HostileSceneLimits, TheStatedDepthsStillLoad) {
    TestWorld tw{[](ComponentRegistry& r) { r.add<Gauge>(); }};
    std::string chain = R"({"id": "leaf"})";
    // The leaf is already one level, so the loop starts at 1 and adds kMaxObjectDepth - 1
    // wrappers. With a limit of 64 that is 63 wrappers and the leaf, the deepest file still
    // allowed.
    for (int level = 1; level < kMaxObjectDepth; ++level) chain = R"({"children": [)" + chain + "]}";
    tw.writeAsset("Scenes/Deep.json", R"({"format": 1, "objects": [)" + chain + "]}");
    EXPECT_TRUE(tw.world->loadSceneNow("Deep"));
    // The leaf is the innermost object, so finding it shows that no level was cut off.
    EXPECT_NE(tw.world->find("leaf"), nullptr);
}

class SceneFileKinds : public ::testing::Test {
protected:
    TestWorld tw;
    // Guards back() against an empty log and returns a text that none of the searches match, so a
    // load that failed without a word shows up as a readable failure.
    std::string lastError() const {
        const auto& lines = tw.world->log().lines();
        return lines.empty() ? std::string("(no error line)") : lines.back().text;
    }
};

TEST_F(SceneFileKinds, ADirectoryInPlaceOfALevelIsSaidToBeOne) {
    // The last part of the path is made a directory too, so a folder stands under the very name
    // the loader opens.
    std::filesystem::create_directories(tw.assetsDir() / "Resources" / "Levels" / "Level1.json");
    EXPECT_EQ(tw.world->resources().loadTemplate("Levels/Level1"), nullptr);
    EXPECT_NE(lastError().find("Levels/Level1.json: is a directory, not a file"), std::string::npos) << lastError();
    // The kind of the path must be settled before parsing; otherwise a failed read would be blamed
    // on the content.
    EXPECT_EQ(lastError().find("not valid JSON"), std::string::npos) << lastError();
}

// A FIFO blocks whoever opens it for reading until a writer comes; the loader must not wait.
TEST_F(SceneFileKinds, AFifoInPlaceOfASceneOrALevelIsRefusedAtOnce) {
    const auto scene = tw.assetsDir() / "Scenes" / "Piped.json";
    const auto level = tw.assetsDir() / "Resources" / "Level.json";
    ASSERT_EQ(mkfifo(scene.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(level.c_str(), 0600), 0);
    // The loads run on a second thread so that this one can give up waiting. The task uses the
    // world by reference, and this thread leaves the world alone until get() has returned.
    auto loading = std::async(std::launch::async, [&] {
        // Three separate readers meet a FIFO here: the scene loader, the template loader and the
        // plain text loader. Each is expected to log its own line.
        const bool sceneLoaded = tw.world->loadSceneNow("Piped");
        const bool levelLoaded = tw.world->resources().loadTemplate("Level") != nullptr;
        const bool textRead = tw.world->resources().loadText("Level").has_value();
        return sceneLoaded || levelLoaded || textRead;
    });
    // A future from std::async waits for its task when it is destroyed, so leaving the test with a
    // blocked reader would hang the whole run. The readers are therefore released before going on.
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the loader waits on a FIFO";
        // With O_NONBLOCK, opening for writing returns at once and fails if nobody has the FIFO
        // open, so this loop can't get stuck itself. The level's FIFO has two readers one after
        // the other, which is why one try isn't enough.
        for (const auto& fifo : {scene, level})  // a writer that comes and goes lets the reader finish
            for (int i = 0; i < 3; ++i) close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    }
    // get() also orders the two threads: what the task wrote to the log can be read from here on.
    EXPECT_FALSE(loading.get());
    int saidFifo = 0;
    for (const auto& line : tw.world->log().lines()) saidFifo += line.text.find("is a FIFO (named pipe)") != std::string::npos;
    // One line for each of the three loads; fewer means that a loader failed silently or gave
    // another reason.
    EXPECT_EQ(saidFifo, 3) << lastError();
}

TEST_F(SceneFileKinds, ASymlinkLoopIsSaidToBeOneNotAnEscape) {
    const auto link = tw.assetsDir() / "Resources" / "Loop.json";
    // The link lies in the Resources folder and points to itself, so it never leaves the folder.
    // Saying that it "leads out" would send the reader after the wrong cause.
    std::filesystem::create_symlink(link, link);
    EXPECT_EQ(tw.world->resources().loadTemplate("Loop"), nullptr);
    EXPECT_NE(lastError().find("symlink loop"), std::string::npos) << lastError();
    EXPECT_EQ(lastError().find("leads out"), std::string::npos) << lastError();
}

TEST_F(SceneFileKinds, AFolderTheGameMayNotEnterIsSaidToBeOneNotAnEscape) {
    tw.writeAsset("Resources/Locked/Level.json", R"({"format": 1, "objects": [{"id": "x"}]})");
    handToUnprivileged(tw.temp.path());
    // The folder is closed, not the file, so the path can't be followed to its end and the loader
    // can't tell what lies there.
    std::filesystem::permissions(tw.assetsDir() / "Resources" / "Locked", std::filesystem::perms::none);
    const std::string err = asUnprivileged([&] {
        // Cleared just before the load, so that lastError() can only return a line this load
        // wrote.
        tw.world->log().clear();
        const bool loaded = tw.world->resources().loadTemplate("Locked/Level") != nullptr;
        return loaded ? std::string("loaded") : lastError();
    });
    // Without permissions a user other than root could neither list nor empty the folder, so they
    // are given back before the temporary tree is removed.
    std::filesystem::permissions(tw.assetsDir() / "Resources" / "Locked", std::filesystem::perms::owner_all);
    EXPECT_NE(err.find("may not be entered (permission denied)"), std::string::npos) << err;
    EXPECT_EQ(err.find("leads out"), std::string::npos) << err;
}

} // namespace
} // namespace wr::test
