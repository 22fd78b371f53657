// The dictionary component: one instance per run that loads the word list once and keeps it
// across scene loads, the word check, the word-search tool's texts, and broken or missing files.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "spelling/DictionaryChecker.h"
#include "spelling/SpellingComponents.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

const char* kSmall = R"({"List": [
    {"Word": "smart", "Description": "quick to learn"},
    {"Word": "Stars", "Description": "written with a capital"},
    {"Word": "cat", "Description": "first cat", "Extra": 5},
    {"Word": "cat", "Description": "second cat"}], "Version": "ignored"})";

// A checker with the word-search tool's field and label; `fields` are pasted into the component.
std::string checkerObject(const std::string& id, const std::string& fields = "") {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [
        {"type": "DictionaryChecker", "TextField": "#)" + id + R"(field", "Result": "#)" + id + R"(result")" + fields + R"(}],
      "children": [{"id": ")" + id + R"(field", "name": ")" + id + R"(Field", "components": [{"type": "InputField"}]},
                   {"id": ")" + id + R"(result", "name": ")" + id + R"(Result", "components": [{"type": "Text"}]}]})";
}

std::string scene(const std::string& objects) { return R"({"format": 1, "objects": [)" + objects + "]}"; }

class DictionaryCheckerTest : public ::testing::Test {
protected:
    DictionaryCheckerTest() : tw(registerSpellingComponents) {}
    void SetUp() override { DictionaryChecker::Instance.reset(); }
    void TearDown() override { DictionaryChecker::Instance.reset(); }

    // Writes the dictionary and a scene holding one checker, loads it and runs the start.
    DictionaryChecker& start(const std::string& dictionary = kSmall, const std::string& fields = "") {
        if (!dictionary.empty()) tw.writeAsset("Resources/Words_Dictionary.json", dictionary);
        tw.writeAsset("Scenes/Menu.json", scene(checkerObject("checker", fields)));
        EXPECT_TRUE(tw.world->loadSceneNow("Menu"));
        tw.frames(1);
        return checker();
    }
    DictionaryChecker& checker() {
        DictionaryChecker* c = DictionaryChecker::Instance.get();
        if (!c) throw std::runtime_error("no dictionary instance");
        return *c;
    }
    std::string search(const std::string& text, const std::string& prefix = "checker") {
        tw.object(prefix + "Field").getComponent<InputField>()->text = text;
        checker().BtnSearchWord();
        return tw.object(prefix + "Result").getComponent<Text>()->text;
    }

    TestWorld tw;
};

TEST_F(DictionaryCheckerTest, TheSpelledWordIsLowerCasedAndComparedExactly) {
    DictionaryChecker& c = start();
    struct Case {
        const char* word;
        bool found;
    } cases[] = {{"SMART", true}, {"smart", true}, {"SmArT", true}, {"cat", true},
                 {"STARS", false}, {"Stars", false}, {"stars", false}, {"smar", false}, {"smarts", false}, {"", false}};
    for (const Case& k : cases) EXPECT_EQ(c.IsWordAvailable(k.word), k.found) << k.word;
}

TEST_F(DictionaryCheckerTest, TheSearchShowsTheFirstEntryInCapitals) {
    start();
    EXPECT_EQ(search("smart"), "WORD : SMART\nDESCRIPTION : QUICK TO LEARN");
    EXPECT_EQ(search("Cat"), "WORD : CAT\nDESCRIPTION : FIRST CAT");
    EXPECT_EQ(search("dog"), "WORD DOES NOT EXISTS!!!");
    EXPECT_EQ(search("Stars"), "WORD DOES NOT EXISTS!!!");
    EXPECT_EQ(tw.logCount("Length : 5"), 2);  // smart, Stars
    EXPECT_EQ(tw.logCount("Length : 3"), 2);  // Cat, dog
}

TEST_F(DictionaryCheckerTest, AnEmptyFieldAsksForAWordAndDoesNotSearch) {
    start();
    Text& result = *tw.object("checkerResult").getComponent<Text>();
    result.text = "before";
    EXPECT_EQ(search(""), "TEXT FIELD IS EMPTY. NO WORD ENTERED. ENTER A WORD TO SEARCH.");
    EXPECT_EQ(tw.logCount("Length : 0"), 1);
}

TEST_F(DictionaryCheckerTest, TheLengthCountsCharactersNotBytes) {
    start();
    search("caf\xc3\xa9");
    EXPECT_EQ(tw.logCount("Length : 4"), 1);
}

TEST_F(DictionaryCheckerTest, AnObjectWithoutAListIsAnEmptyDictionary) {
    DictionaryChecker& c = start(R"({"Words": []})");
    EXPECT_FALSE(c.IsWordAvailable("smart"));
    EXPECT_TRUE(c.dictionary().List.empty());
    EXPECT_EQ(search("smart"), "WORD DOES NOT EXISTS!!!");
    for (const LogLine& line : tw.world->log().lines()) EXPECT_EQ(line.text.find("not loaded"), std::string::npos);
}

TEST_F(DictionaryCheckerTest, TheDictionaryIsTheResourceNamedByTheField) {
    tw.writeAsset("Resources/Words/Other.json", R"({"List": [{"Word": "other", "Description": "not the default"}]})");
    DictionaryChecker& c = start(kSmall, R"(, "DictionaryName": "Words/Other")");
    EXPECT_TRUE(c.IsWordAvailable("OTHER"));
    EXPECT_FALSE(c.IsWordAvailable("smart"));
    ASSERT_EQ(c.dictionary().List.size(), 1u);
    EXPECT_EQ(c.dictionary().List[0].Description, "not the default");
}

struct BrokenCase {
    const char* name;
    const char* text;      // "" : no file at all
    const char* problem;   // part of the error line
};

class BrokenDictionaryTest : public DictionaryCheckerTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDictionaryTest, LogsTheResourceAndTheProblemAndKeepsAnEmptyDictionary) {
    const BrokenCase& k = GetParam();
    DictionaryChecker& c = start(k.text);
    EXPECT_FALSE(c.IsWordAvailable("smart"));
    EXPECT_TRUE(c.dictionary().List.empty());
    EXPECT_EQ(search("smart"), "WORD DOES NOT EXISTS!!!");
    int lines = 0;
    for (const LogLine& line : tw.world->log().lines()) {
        if (line.text.rfind("Dictionary \"Words_Dictionary\" not loaded: ", 0) != 0) continue;
        ++lines;
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find(k.problem), std::string::npos) << line.text;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(DictionaryChecker::Instance.get(), &c);  // stays the singleton, no second attempt
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenDictionaryTest,
    ::testing::Values(
        BrokenCase{"Missing", "", "no text resource of that name"},
        BrokenCase{"NotJson", R"({"List": [{"Word": "smart", "Description": "quick"})", "line 1, column"},
        BrokenCase{"ListNotAnArray", R"({"List": {"Word": "smart"}})", "List: expected an array"},
        BrokenCase{"WordNotAString", R"({"List": [{"Word": "six"}, {"Word": 7, "Description": "seven"}]})",
                   "List: entry 1: Word: expected a string, got 7"},
        BrokenCase{"NotAnObject", R"(["smart"])", "expected an object of fields"}),
    [](const ::testing::TestParamInfo<BrokenCase>& p) { return std::string(p.param.name); });

TEST_F(DictionaryCheckerTest, ALaterCopyRemovesItselfAndTheFirstKeepsItsDictionaryAcrossLoads) {
    DictionaryChecker& first = start();
    tw.writeAsset("Resources/Words/Second.json", R"({"List": [{"Word": "second", "Description": "own copy"}]})");
    tw.writeAsset("Scenes/Level.json", scene(checkerObject("copy", R"(, "DictionaryName": "Words/Second")")));
    tw.world->loadScene("Level");
    tw.frames(3);
    EXPECT_EQ(DictionaryChecker::Instance.get(), &first);
    EXPECT_EQ(tw.world->find("copy"), nullptr);      // the copy destroyed its object
    EXPECT_NE(tw.world->find("checker"), nullptr);   // the first survived the load
    EXPECT_TRUE(first.IsWordAvailable("smart"));
    EXPECT_FALSE(first.IsWordAvailable("second"));
    // The tool works with the first instance's own field and label.
    EXPECT_EQ(search("cat"), "WORD : CAT\nDESCRIPTION : FIRST CAT");
}

TEST_F(DictionaryCheckerTest, TheDictionaryIsInstalledWithinAFewFramesWithoutAQuery) {
    start(R"({"List": [{"Word": "smart"}, broken)");
    for (int i = 0; i < 400 && tw.world->log().lines().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        tw.frames(1);
    }
    ASSERT_FALSE(tw.world->log().lines().empty());
    EXPECT_NE(tw.world->log().lines().back().text.find("not loaded"), std::string::npos);
}

TEST(RealDictionaryTest, AcceptsCommonWordsWithTheirInflectionsAndRejectsNonWords) {
    DictionaryChecker::Instance.reset();
    TestWorld tw(registerSpellingComponents, WR_ASSETS_DIR);
    Object* holder = tw.world->createObject("Dictionary");
    holder->addComponent<DictionaryChecker>();
    tw.frames(1);
    DictionaryChecker& c = *DictionaryChecker::Instance.get();
    EXPECT_GE(c.dictionary().List.size(), 100000u);
    for (const char* word : {"CATS", "RUNNING", "WENT", "CHILDREN", "MICE", "BIGGER", "STAR", "STARS", "SMART",
                             "THE", "AND", "SHE", "WITH", "WERE", "PLANET", "GARDEN", "FLOWER", "MONSTER", "RAINBOW"})
        EXPECT_TRUE(c.IsWordAvailable(word)) << word;
    for (const char* word : {"XQZT", "SMARTT", "CATSS", "GOED", "KG", "MPH", "ASDF", "RAINBOWS'", "ZORBA"})
        EXPECT_FALSE(c.IsWordAvailable(word)) << word;
    for (const LogLine& line : tw.world->log().lines()) ADD_FAILURE() << line.text;
    DictionaryChecker::Instance.reset();
}

} // namespace
} // namespace wr::test
