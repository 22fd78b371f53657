// Scene and template files: references, errors that name file, object and field, refusal of
// the whole file, resource names confined to Assets/Resources, and dumps from the declarations.
#include <gtest/gtest.h>

#include "platform/io/SceneLoader.h"
#include "platform/resources/Resources.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// A component that tests its own fields once references are resolved: one name per child of
// `holder`, when a holder is set.
class Roster : public Component {
public:
    Ref<Object> holder;
    std::vector<std::string> names;

    // Too few names is the only problem; extra names pass, and without a holder there is nothing
    // to compare. In the ownCheck case 'Team' has two children and there is one name, 1 < 2, so
    // the field "names" is reported.
    static std::optional<FieldProblem> checkFields(const Roster& r) {
        if (r.holder && r.names.size() < r.holder->childCount())
            return FieldProblem{"names", "one name per child of '" + r.holder->name + "'"};
        return std::nullopt;
    }
    static void reflect(TypeBuilder<Roster>& t) {
        // The check is declared with the fields, so the loader runs it as part of reading a file
        // and can refuse the file for it.
        t.field("holder", &Roster::holder).field("names", &Roster::names).check(&Roster::checkFields);
    }
};

class SceneFiles : public ::testing::Test {
protected:
    // The journal isn't a member of the fixture, so entries from an earlier test would still be
    // there and break the checks for an empty one.
    void SetUp() override { journal().clear(); }
    TestWorld tw{[](ComponentRegistry& r) {
        r.add<Probe>();
        r.add<Roster>();
    }};

    // Loads a scene made of the given objects, which must be refused, and returns the last line
    // logged. The log is cleared after writing the file and before the load, so the line belongs
    // to this load; an empty result means that nothing was logged.
    std::string loadError(const std::string& objects) {
        tw.writeAsset("Scenes/Bad.json", R"({"format": 1, "objects": )" + objects + "}");
        tw.world->log().clear();
        EXPECT_FALSE(tw.world->loadSceneNow("Bad"));
        const auto& lines = tw.world->log().lines();
        return lines.empty() ? std::string() : lines.back().text;
    }
};

struct BadCase {
    const char* name;
    const char* objects;
    const char* mustContain[3];
};

// SceneFiles is already a gtest Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class LoaderErrors : public SceneFiles, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LoaderErrors, NameFileObjectAndFieldAndLoadNothing) {
    const std::string err = loadError(GetParam().objects);
    for (const char* part : GetParam().mustContain) {
        if (part) {
            EXPECT_NE(err.find(part), std::string::npos) << err << "\nmissing: " << part;
        }
    }
    // In the missingRef case a good Probe comes before the bad one. A loader that created
    // components while reading would have put it in the journal by the time it found the missing
    // reference.
    EXPECT_TRUE(journal().empty()) << "nothing of a refused file is half-loaded";
    EXPECT_TRUE(tw.world->roots().empty());
}

// The cases fail at different stages: some on a single value, such as a vector with two numbers,
// others only once the whole file is known, such as a reference to an absent id, an id used twice,
// or a component's own check.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrors,
    ::testing::Values(
        BadCase{"unknownType", R"([{"id": "gm", "components": [{"type": "Nope"}]}])",
                {"Scenes/Bad.json", "object 'gm'", "unknown component type Nope"}},
        BadCase{"unknownField", R"([{"id": "gm", "components": [{"type": "Probe", "Speed": 1}]}])",
                {"Scenes/Bad.json", "object 'gm'", "field 'Probe.Speed'"}},
        BadCase{"wrongType", R"([{"id": "gm", "components": [{"type": "Probe", "label": 3}]}])",
                {"object 'gm'", "field 'Probe.label'", "expected a string"}},
        BadCase{"missingRef", R"([{"id": "ok", "components": [{"type": "Probe"}]},
                                   {"id": "gm", "components": [{"type": "Probe", "target": "#ghost"}]}])",
                {"object 'gm'", "field 'Probe.target'", "ghost"}},
        BadCase{"wrongRefType", R"([{"id": "plain"}, {"id": "gm", "components": [{"type": "Probe", "other": "#plain"}]}])",
                {"object 'gm'", "field 'Probe.other'", nullptr}},
        BadCase{"badVector", R"([{"id": "gm", "position": [1, 2]}])", {"object 'gm'", "field 'position'", nullptr}},
        BadCase{"duplicateId", R"([{"id": "gm"}, {"id": "gm"}])", {"object 'gm'", "used twice", nullptr}},
        BadCase{"badElement", R"([{"id": "gm", "components": [{"type": "Probe", "list": ["#gm", 5]}]}])",
                {"object 'gm'", "field 'Probe.list'", nullptr}},
        BadCase{"ownCheck", R"([{"id": "p", "components": [{"type": "Probe"}]},
                                 {"id": "h", "name": "Team", "children": [{"name": "A"}, {"name": "B"}]},
                                 {"id": "gm", "components": [{"type": "Roster", "holder": "#h", "names": ["a"]}]}])",
                {"object 'gm'", "field 'Roster.names'", "one name per child of 'Team'"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SceneFiles, NotJsonAndMissingFilesAreRefusedWithTheirName) {
    tw.writeAsset("Scenes/Garbage.json", "{ not json");
    EXPECT_FALSE(tw.world->loadSceneNow("Garbage"));
    EXPECT_NE(tw.world->log().lines().back().text.find("Scenes/Garbage.json: not valid JSON"), std::string::npos);
    // The same world is used again after a refusal, so a failed load must leave it able to take
    // the next one.
    EXPECT_FALSE(tw.world->loadSceneNow("Absent"));
    EXPECT_NE(tw.world->log().lines().back().text.find("Absent"), std::string::npos);
}

TEST_F(SceneFiles, TemplateAssetsAreReferencedWithAtAndCopiedOnDemand) {
    tw.writeAsset("Resources/Prefabs/Coin.json",
                  R"({"format": 1, "objects": [{"id": "coin", "tag": "Coin", "components": [{"type": "Probe", "label": "coin"}]}]})");
    // "@Prefabs/Coin" refers to the template's object and "@Prefabs/Coin:Probe" to a component on
    // it; the field's type decides which form fits.
    tw.writeAsset("Scenes/S.json", R"({"format": 1, "objects": [
        {"id": "gm", "components": [{"type": "Probe", "label": "gm", "target": "@Prefabs/Coin", "other": "@Prefabs/Coin:Probe"}]}]})");
    ASSERT_TRUE(tw.world->loadSceneNow("S"));
    Probe* gm = tw.world->find("gm")->getComponent<Probe>();
    ASSERT_TRUE(gm->target.assigned());
    // Both references lead into one loaded template. If each had loaded its own copy of the file,
    // the two Probe pointers would differ.
    EXPECT_EQ(gm->other.get(), gm->target->getComponent<Probe>());
    EXPECT_EQ(entries("created"), std::vector<std::string>{"gm:created"}) << "template assets never run";
    // Only the copy comes to life, so its "created" entry appears now and not when the scene was
    // loaded.
    Object* copy = tw.world->instantiate(*gm->target);
    EXPECT_EQ(copy->tag, "Coin");
    EXPECT_EQ(entries("created").back(), "coin:created");
}

TEST_F(SceneFiles, ResourceNamesThatLeaveTheFolderAreRefused) {
    // This file really exists one level above Resources, so "../Secret" would succeed if the path
    // were simply joined.
    tw.writeAsset("Secret.json", R"({"format": 1, "objects": [{"id": "s"}]})");
    tw.writeAsset("Resources/Fine.json", R"({"format": 1, "objects": [{"id": "f"}]})");
    Resources& res = tw.world->resources();
    // Some of these names point outside; others are refused for their form alone. "./Fine" would
    // reach a good file inside the folder and is still turned down, so each file has one accepted
    // spelling.
    for (const char* name : {"../Secret", "/etc/passwd", "Levels/../../Secret", "a\\b", "", "./Fine", "Levels//x"}) {
        tw.world->log().clear();
        EXPECT_EQ(res.loadTemplate(name), nullptr) << name;
        ASSERT_FALSE(tw.world->log().lines().empty()) << name;
        EXPECT_NE(tw.world->log().lines().back().text.find("refused"), std::string::npos) << name;
    }
    // The plain name still loads, so the refusals above come from the names and not from a loader
    // that refuses everything.
    EXPECT_NE(res.loadTemplate("Fine"), nullptr);
}

TEST_F(SceneFiles, SymlinkOutOfTheFolderIsRefused) {
    tw.writeAsset("Outside/Level.json", R"({"format": 1, "objects": [{"id": "x"}]})");
    // The name "Levels/Level" looks harmless and the file behind the link exists, so only
    // following the link can show that it ends outside Resources.
    std::filesystem::create_directory_symlink(tw.assetsDir() / "Outside", tw.assetsDir() / "Resources" / "Levels");
    EXPECT_EQ(tw.world->resources().loadTemplate("Levels/Level"), nullptr);
}

TEST_F(SceneFiles, DumpWritesEveryDeclaredFieldAndReloadsTheSame) {
    tw.writeAsset("Scenes/S.json", R"({"format": 1, "objects": [
        {"id": "a", "tag": "Player", "position": [1, 2, 3],
         "components": [{"type": "Probe", "label": "x", "target": "#b", "list": ["#b"]}],
         "children": [{"id": "b", "active": false}]}]})");
    auto path = tw.world->resources().scenePath("S");
    // The file is loaded without handing it to the world, so the dump shows what was read, before
    // any component could change it.
    LoadedScene first = loadSceneFile(*path, tw.registry, tw.world->resources());
    const std::string dumped = dumpTree(first.roots, tw.world->resources());
    // These two searches are needed beside the comparison below: a field left out of both dumps
    // would make them equal all the same.
    EXPECT_NE(dumped.find("\"label\": \"x\""), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("\"target\": \"#b\""), std::string::npos) << dumped;
    // The dump is itself a scene file. Reading it back and dumping again must give the same text,
    // which fails if a value or a reference such as "#b" changes on the way.
    LoadedScene second = loadSceneText(dumped, "dump", tw.registry, tw.world->resources());
    EXPECT_EQ(dumpTree(second.roots, tw.world->resources()), dumped);
}

} // namespace
} // namespace wr::test
