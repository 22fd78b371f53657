// The dictionary component: one instance per run that loads the word list once and keeps it
// across scene loads, the word check, the word-search tool's texts, and broken or missing files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "spelling/DictionaryChecker.h"
#include "spelling/SpellingComponents.h"
#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Runs the dictionary component in small scenes assembled from text, and once on the game's real
// word list. start writes the dictionary and a scene into the test world's assets, loads the scene
// and runs a frame; the tests then ask for words directly or go through the search field and its
// label. The component lives in a static Instance that outlasts a scene, so it is cleared around
// each test. The load reports its problems only through the log, so the broken and partly bad
// files are tables of texts with the exact line each must leave there.
const char* kSmall = R"({"List": [
    {"Word": "smart", "Description": "quick to learn"},
    {"Word": "Stars", "Description": "written with a capital"},
    {"Word": "cat", "Description": "first cat", "Extra": 5},
    {"Word": "cat", "Description": "second cat"}], "Version": "ignored"})";

// A checker with the word-search tool's field and label; `fields` are pasted into the component.
std::string checkerObject(const std::string& id, const std::string& fields = "") {
    // The id is also the stem of the two children: "checker" gives the objects checkerField and
    // checkerResult, the names search looks up. The extra fields land right after the value of
    // "Result", so a non-empty text must begin with a comma.
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [
        {"type": "DictionaryChecker", "TextField": "#)" + id + R"(field", "Result": "#)" + id + R"(result")" + fields + R"(}],
      "children": [{"id": ")" + id + R"(field", "name": ")" + id + R"(Field", "components": [{"type": "InputField"}]},
                   {"id": ")" + id + R"(result", "name": ")" + id + R"(Result", "components": [{"type": "Text"}]}]})";
}

// Several objects can be passed as one text, separated by commas.
std::string scene(const std::string& objects) { return R"({"format": 1, "objects": [)" + objects + "]}"; }

class DictionaryCheckerTest : public ::testing::Test {
protected:
    // The component types are registered with the world before any scene is loaded, since the
    // scenes name them by type.
    DictionaryCheckerTest() : tw(registerSpellingComponents) {}
    // An instance left by an earlier test would count as the first one, and this test's own
    // checker would then remove itself.
    void SetUp() override { DictionaryChecker::Instance.reset(); }
    void TearDown() override { DictionaryChecker::Instance.reset(); }

    // Writes the dictionary (none: no file at all) and a scene holding one checker, loads it and
    // runs the start.
    DictionaryChecker& start(const std::optional<std::string>& dictionary = kSmall, const std::string& fields = "") {
        // Both files must be in place before the scene loads, because the component starts to read
        // its dictionary without being asked.
        if (dictionary) tw.writeAsset("Resources/Words_Dictionary.json", *dictionary);
        tw.writeAsset("Scenes/Menu.json", scene(checkerObject("checker", fields)));
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(tw.world->loadSceneNow("Menu"));
        tw.frames(1);
        return checker();
    }
    // Throws when there is no instance, which GoogleTest reports as a failure of that one test; a
    // null dereference could end the whole run.
    DictionaryChecker& checker() {
        DictionaryChecker* c = DictionaryChecker::Instance.get();
        if (!c) throw std::runtime_error("no dictionary instance");
        return *c;
    }
    // The prefix only chooses which field and label are used; the search itself is always run on
    // the current Instance. The label is read straight after the call, with no frame in between.
    std::string search(const std::string& text, const std::string& prefix = "checker") {
        tw.object(prefix + "Field").getComponent<InputField>()->text = text;
        checker().BtnSearchWord();
        return tw.object(prefix + "Result").getComponent<Text>()->text;
    }
    // The log lines about the dictionary file (those of the load, not the search's length lines).
    std::vector<LogLine> loadLines() const {
        std::vector<LogLine> out;
        // rfind with position 0 matches only at the start of the line, so a line that merely
        // mentions a dictionary is not counted.
        for (const LogLine& line : tw.world->log().lines())
            if (line.text.rfind("Dictionary \"", 0) == 0) out.push_back(line);
        return out;
    }

    TestWorld tw;
};

// Only the asked word is lower-cased, not the entry. "STARS" becomes "stars", which differs from
// the stored "Stars", so an entry with a capital can never be found, not even by its own spelling.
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
    // The field is lower-cased like a spelled word, and of the two entries for "cat" the earlier
    // one is shown.
    EXPECT_EQ(search("Cat"), "WORD : CAT\nDESCRIPTION : FIRST CAT");
    EXPECT_EQ(search("dog"), "WORD DOES NOT EXISTS!!!");
    EXPECT_EQ(search("Stars"), "WORD DOES NOT EXISTS!!!");
    EXPECT_EQ(tw.logCount("Length : 5"), 2);  // smart, Stars
    EXPECT_EQ(tw.logCount("Length : 3"), 2);  // Cat, dog
}

TEST_F(DictionaryCheckerTest, AnEmptyFieldAsksForAWordAndDoesNotSearch) {
    start();
    Text& result = *tw.object("checkerResult").getComponent<Text>();
    // A known text in the label first, so the answer cannot be left over from before.
    result.text = "before";
    EXPECT_EQ(search(""), "TEXT FIELD IS EMPTY. NO WORD ENTERED. ENTER A WORD TO SEARCH.");
    // The length is logged even when nothing is searched.
    EXPECT_EQ(tw.logCount("Length : 0"), 1);
}

// The last letter takes two bytes in UTF-8, so the input has 5 bytes but 4 characters.
TEST_F(DictionaryCheckerTest, TheLengthCountsCharactersNotBytes) {
    start();
    search("caf\xc3\xa9");
    EXPECT_EQ(tw.logCount("Length : 4"), 1);
}

// A well-formed object without "List" is no error and logs nothing, whereas a "List" that is
// present but null or not an array is refused.
TEST_F(DictionaryCheckerTest, AnObjectWithoutAListIsAnEmptyDictionary) {
    DictionaryChecker& c = start(R"({"Words": []})");
    EXPECT_FALSE(c.IsWordAvailable("smart"));
    EXPECT_TRUE(c.dictionary().List.empty());
    EXPECT_EQ(search("smart"), "WORD DOES NOT EXISTS!!!");
    for (const LogLine& line : tw.world->log().lines()) EXPECT_EQ(line.text.find("not loaded"), std::string::npos);
}

// The name is a path below Resources without the extension. The default file is written too and
// contains "smart", so the miss on that word proves that the named file replaced it.
TEST_F(DictionaryCheckerTest, TheDictionaryIsTheResourceNamedByTheField) {
    tw.writeAsset("Resources/Words/Other.json", R"({"List": [{"Word": "other", "Description": "not the default"}]})");
    DictionaryChecker& c = start(kSmall, R"(, "DictionaryName": "Words/Other")");
    EXPECT_TRUE(c.IsWordAvailable("OTHER"));
    EXPECT_FALSE(c.IsWordAvailable("smart"));
    ASSERT_EQ(c.dictionary().List.size(), 1u);
    EXPECT_EQ(c.dictionary().List[0].Description, "not the default");
}

// A depth of 3 gives "[[[]]]".
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct BrokenCase {
    // Becomes part of the test's name, so it must be unique in its table and free of spaces and
    // punctuation.
    const char* name;
    std::optional<std::string> text;  // nothing: no file at all
    std::string problem;              // the end of the error line, after the resource's name
};

// Adds the parameter to the dictionary fixture, so the table tests keep start, search and
// loadLines.
class BrokenDictionaryTest : public DictionaryCheckerTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDictionaryTest, LogsTheResourceAndThePositionAndKeepsAnEmptyDictionary) {
    const BrokenCase& k = GetParam();
    DictionaryChecker& c = start(k.text);
    // The load's log line may come some frames after the start. Asking for a word first means the
    // load is finished when the lines are read below.
    EXPECT_FALSE(c.IsWordAvailable("smart"));
    EXPECT_TRUE(c.dictionary().List.empty());
    EXPECT_EQ(search("smart"), "WORD DOES NOT EXISTS!!!");
    const std::vector<LogLine> lines = loadLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    // The whole line is compared, so the resource's name, the position and the closing remark are
    // all fixed by this test.
    EXPECT_EQ(lines[0].text, "Dictionary \"Words_Dictionary\" not loaded: " + k.problem +
                                 "; every word counts as not in the dictionary");
    EXPECT_EQ(DictionaryChecker::Instance.get(), &c);  // stays the singleton, no second attempt
}

// Columns start at 1 and point at the first thing that cannot be accepted. In "01" the 0 is a
// complete number, so the 1 in column 14 is a second value without a comma. For the depth limit
// the top object is level 1: in DeepUnknownValue the brackets start in column 11 at level 2, so
// level 65 falls on column 74. In DeepUnclosedEntry the list is level 2 and its first entry in
// column 11 is level 3, which moves the error to column 73.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenDictionaryTest,
    ::testing::Values(
        BrokenCase{"Missing", std::nullopt, "there is no text resource of that name in Assets/Resources"},
        BrokenCase{"Empty", "", "line 1, column 1: the text is empty"},
        BrokenCase{"NotJson", "Words: smart", "line 1, column 1: expected an object {...} at the top, found 'W'"},
        BrokenCase{"CutShort", R"({"List": [{"Word": "smart", "Description": "quick"})",
                   "line 1, column 52: expected , or ] after entry 0, found the end of the text"},
        BrokenCase{"CutInsideAString", R"({"List": [{"Word": "sma)", "line 1, column 24: the text ends inside a string"},
        BrokenCase{"MissingCommaOnLineThree", "{\"List\": [\n  {\"Word\": \"a\"},\n  {\"Word\": \"b\" \"Description\": \"x\"}\n]}",
                   "line 3, column 16: expected , or } after a value, found a string"},
        BrokenCase{"TextAfterTheObject", "{\"List\": []}\n}", "line 2, column 1: unexpected '}' after the top object"},
        BrokenCase{"TopIsAnArray", R"(["smart"])", "line 1, column 1: expected an object {...} at the top, found an array"},
        BrokenCase{"ListIsAnObject", R"({"List": {"Word": "smart"}})",
                   "line 1, column 10: \"List\" is not an array: found an object"},
        BrokenCase{"ListIsNull", R"({"List": null})", "line 1, column 10: \"List\" is not an array: found null"},
        BrokenCase{"RawLineBreakInAString", "{\"List\": [{\"Word\": \"sm\nart\"}]}",
                   "line 1, column 23: a control character (0x0A) inside a string: write it as an escape"},
        BrokenCase{"Latin1", "{\"List\": [{\"Word\": \"caf\xE9\"}]}", "line 1, column 24: invalid UTF-8: a sequence cut short"},
        BrokenCase{"InvalidUtf8Byte", "{\"List\": [{\"Word\": \"\xFF\"}]}", "line 1, column 21: invalid UTF-8 (0xFF)"},
        BrokenCase{"OverlongUtf8", "{\"List\": [{\"Word\": \"\xE0\x80\xAF\"}]}",
                   "line 1, column 21: invalid UTF-8: an overlong form or a code point outside Unicode"},
        BrokenCase{"UnknownEscape", R"({"List": [{"Word": "a\qb"}]})", "line 1, column 22: \\q is not an escape of JSON"},
        BrokenCase{"LoneSurrogate", R"({"List": [{"Word": "\udc00"}]})",
                   "line 1, column 21: \\u escape of a lone low surrogate"},
        BrokenCase{"BadNumber", R"({"Version": 01, "List": []})", "line 1, column 14: expected , or } after a value, found a number"},
        BrokenCase{"DeepUnknownValue", R"({"Extra": )" + nested(100000) + R"(, "List": [{"Word": "smart"}]})",
                   "line 1, column 74: nested deeper than 64 levels of objects and arrays"},
        BrokenCase{"DeepUnclosedEntry", R"({"List": [)" + std::string(1000000, '['),
                   "line 1, column 73: nested deeper than 64 levels of objects and arrays"},
        BrokenCase{"DeepInsideAnEntry", R"({"List": [{"Word": "smart", "Extra": )" + nested(70) + "}]}",
                   "line 1, column 99: nested deeper than 64 levels of objects and arrays"}),
    [](const ::testing::TestParamInfo<BrokenCase>& p) { return std::string(p.param.name); });

TEST_F(DictionaryCheckerTest, AFileThatCannotBeReadIsNamedAndNothingLoads) {
    // A directory with the dictionary's file name: something of that name exists, yet it cannot be
    // read as a file. start then gets no text, as writing one would collide with the directory.
    std::filesystem::create_directories(tw.assetsDir() / "Resources" / "Words_Dictionary.json");
    DictionaryChecker& c = start(std::nullopt);
    EXPECT_FALSE(c.IsWordAvailable("smart"));
    const std::vector<LogLine> lines = loadLines();
    ASSERT_EQ(lines.size(), 1u);
    // Only the beginning is compared; the reason that follows it is not fixed by the test.
    EXPECT_EQ(lines[0].text.rfind("Dictionary \"Words_Dictionary\" not loaded: the file cannot be read: ", 0), 0u)
        << lines[0].text;
}

struct SkippedCase {
    const char* name;
    const char* text;
    std::vector<std::string> loaded;  // the words kept, in file order
    std::string problem;              // the end of the error line
};

// A separate fixture from the broken files, because here the file as a whole is accepted and only
// single entries are lost.
class SkippedEntriesTest : public DictionaryCheckerTest, public ::testing::WithParamInterface<SkippedCase> {};

TEST_P(SkippedEntriesTest, LeaveOutTheBadEntriesLoadTheRestAndLogOneLine) {
    const SkippedCase& k = GetParam();
    DictionaryChecker& c = start(k.text);
    std::vector<std::string> words;
    for (const DictonaryData& entry : c.dictionary().List) words.emplace_back(entry.Word);
    // Comparing the whole list checks the order as well, and that nothing of a skipped entry got
    // in.
    EXPECT_EQ(words, k.loaded);
    for (const std::string& word : k.loaded) EXPECT_TRUE(c.IsWordAvailable(word)) << word;
    const std::vector<LogLine> lines = loadLines();
    // One line however many entries are bad: it gives their number and describes the first.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "Dictionary \"Words_Dictionary\": " + k.problem);
}

// Entries are counted from 0. A value of the wrong type is reported at the value: the 7 of entry 1
// stands in column 37. An entry without "Word" is reported at its opening brace, as there is no
// value to point at. In NotObjects four of the five entries are skipped, and the object inside the
// array is not taken for an entry.
INSTANTIATE_TEST_SUITE_P(
    Entries, SkippedEntriesTest,
    ::testing::Values(
        SkippedCase{"WordIsANumber", R"({"List": [{"Word": "six"}, {"Word": 7, "Description": "seven"}, {"Word": "eight"}]})",
                    {"six", "eight"},
                    "1 entry skipped, the first at line 1, column 37: entry 1: \"Word\" is not a string: found a number"},
        SkippedCase{"NoWord", "{\"List\": [\n {\"Description\": \"no word\"},\n {\"Word\": \"kept\"}]}", {"kept"},
                    "1 entry skipped, the first at line 2, column 2: entry 0 has no \"Word\""},
        SkippedCase{"NotObjects", R"({"List": ["smart", [1, {"Word": "x"}], null, {"Word": "kept"}, 5]})", {"kept"},
                    "4 entries skipped, the first at line 1, column 11: entry 0 is not an object: found a string"},
        SkippedCase{"WordIsNull", R"({"List": [{"Word": null}, {"Word": "kept"}]})", {"kept"},
                    "1 entry skipped, the first at line 1, column 20: entry 0: \"Word\" is not a string: found null"},
        SkippedCase{"DescriptionIsNotAString", R"({"List": [{"Word": "kept"}, {"Word": "bad", "Description": ["a"]}]})",
                    {"kept"},
                    "1 entry skipped, the first at line 1, column 60: entry 1: \"Description\" is not a string: found an array"}),
    [](const ::testing::TestParamInfo<SkippedCase>& p) { return std::string(p.param.name); });

TEST_F(DictionaryCheckerTest, TheFileIsReadAsJsonEscapesUnicodeKeyOrderRepeatedKeysAndAllValueKinds) {
    // The byte order mark is a literal of its own because a raw string would keep the \x escapes
    // as text. The string "\"}" inside the ignored "Version" holds a quote and a brace, which
    // would end the value early if strings were not parsed there.
    DictionaryChecker& c = start("\xEF\xBB\xBF" R"({"Version": {"a": [1, -2.5e+3, 0.5, true, false, null, {"b": "\"}"}]},
        "List": [{"Word": "lost"}],
        "List": [
          {"Description": "said \"before\" the word\ttab\\slash\/", "Word": "order"},
          {"Word": "caf\u00e9", "Description": "\u00e9 \ud83d\ude00 \u20ac"},
          {"Word": "first", "Word": "twice", "Description": "the last Word counts"},
          {"Word": "na\u00EFve"}
        ], "Tail": "ignored"})");
    ASSERT_EQ(c.dictionary().List.size(), 4u);
    EXPECT_EQ(c.dictionary().List[0].Description, "said \"before\" the word\ttab\\slash/");
    EXPECT_EQ(c.dictionary().List[1].Word, "caf\xC3\xA9");
    EXPECT_EQ(c.dictionary().List[1].Description, "\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC");
    // An entry without "Description" is kept, with an empty text.
    EXPECT_EQ(c.dictionary().List[3].Description, "");
    EXPECT_FALSE(c.IsWordAvailable("lost"));  // the second "List" replaces the first
    // Within an entry too, the last of the repeated keys counts, so only "twice" can be found.
    EXPECT_FALSE(c.IsWordAvailable("first"));
    EXPECT_TRUE(c.IsWordAvailable("TWICE"));
    // The accented letter is given in lower case already, since only the letters A to Z are
    // changed.
    EXPECT_TRUE(c.IsWordAvailable("NA\xC3\xAFVE"));
    EXPECT_EQ(search("Order"), "WORD : ORDER\nDESCRIPTION : SAID \"BEFORE\" THE WORD\tTAB\\SLASH/");
    // Capitals for the label work the same way: the accented letter stays small among the
    // capitals.
    EXPECT_EQ(search("caf\xC3\xA9"), "WORD : CAF\xC3\xA9\nDESCRIPTION : \xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC");
    EXPECT_TRUE(loadLines().empty());
}

// Far more than one read of the file: strings, escapes and UTF-8 sequences cross the reads'
// boundaries everywhere; a word of 100,000 letters and a description of 6 MB.
TEST_F(DictionaryCheckerTest, AHugeFileLoadsWhole) {
    const std::string piece = R"(\u00e9\"\u00e9\ud83d\ude00 caf)" "\xC3\xA9" R"( \\ )";  // 11 ways to end a read
    // What the piece must decode to: 36 bytes of file text become 18, so an offset in the file
    // says nothing about the offset in the result.
    const std::string decodedPiece = "\xC3\xA9\"\xC3\xA9\xF0\x9F\x98\x80 caf\xC3\xA9 \\ ";
    std::string text = "{\"List\": [\n";
    // Each of these entries ends in a comma, which is valid only because the long entry follows
    // them.
    for (int i = 0; i < 150000; ++i) text += R"({"Word": "w)" + std::to_string(i) + R"(", "Description": "d)" + std::to_string(i) + "\"},\n";
    const std::string longWord(100000, 'q');
    text += R"({"Word": ")" + longWord + R"(", "Description": ")";
    std::string decoded;
    for (int i = 0; i < 200000; ++i) {
        text += piece;
        decoded += decodedPiece;
    }
    text += "\"}]}";
    DictionaryChecker& c = start(text);
    const DictionaryEntries& list = c.dictionary().List;
    // The 150,000 numbered entries and the long one.
    ASSERT_EQ(list.size(), 150001u);
    EXPECT_EQ(list[149999].Word, "w149999");
    EXPECT_EQ(list[149999].Description, "d149999");
    EXPECT_TRUE(c.IsWordAvailable("W77777"));
    // The numbers end at 149999, so this is the first word past the end.
    EXPECT_FALSE(c.IsWordAvailable("W150000"));
    EXPECT_TRUE(c.IsWordAvailable(longWord));
    // With the comparison inside EXPECT_TRUE, a mismatch prints this message and not megabytes of
    // text.
    EXPECT_TRUE(list[150000].Description == decoded) << "the long description was decoded wrongly";
    EXPECT_TRUE(loadLines().empty());
}

// Any text in the search field gets one of the tool's answers.
TEST_F(DictionaryCheckerTest, TheSearchAnswersEveryKindOfInput) {
    start();
    // The lengths are in characters: an accented letter or an emoji counts as one, and each stray
    // byte of broken UTF-8 counts as one as well. The control-character case passes its size, 7,
    // because the string would otherwise end at the zero byte.
    struct Case {
        const char* name;
        std::string input;
        std::string result;
        int length;
    } cases[] = {
        {"empty", "", "TEXT FIELD IS EMPTY. NO WORD ENTERED. ENTER A WORD TO SEARCH.", 0},
        {"10,000 letters", std::string(10000, 'a'), "WORD DOES NOT EXISTS!!!", 10000},
        {"10,000 letters after a word", "smart" + std::string(9995, 't'), "WORD DOES NOT EXISTS!!!", 10000},
        {"digits", "12345", "WORD DOES NOT EXISTS!!!", 5},
        {"punctuation", "!@#$%^&*()\"'", "WORD DOES NOT EXISTS!!!", 12},
        {"spaces around a word", " smart ", "WORD DOES NOT EXISTS!!!", 7},
        {"control characters", std::string("sm\0art\n", 7), "WORD DOES NOT EXISTS!!!", 7},
        {"accented capitals stay as they are", "\xC3\x89T\xC3\x89", "WORD DOES NOT EXISTS!!!", 3},
        {"emoji", "\xF0\x9F\x98\x80", "WORD DOES NOT EXISTS!!!", 1},
        {"broken UTF-8", "\xFF\xFE\xC3", "WORD DOES NOT EXISTS!!!", 3},
        {"a word", "SMART", "WORD : SMART\nDESCRIPTION : QUICK TO LEARN", 5},
    };
    for (const Case& k : cases) {
        // Several cases share a length, such as the two of 10,000, so the count is compared with
        // the one just before the search.
        const int before = tw.logCount("Length : " + std::to_string(k.length));
        EXPECT_EQ(search(k.input), k.result) << k.name;
        EXPECT_EQ(tw.logCount("Length : " + std::to_string(k.length)), before + 1) << k.name;
    }
}

// The editor-visible record: read from a scene file, never used by the checks.
TEST_F(DictionaryCheckerTest, TheEditorRecordIsReadFromTheSceneButNotUsed) {
    // The record holds a word that the file lacks, so finding it would show that the checks read
    // the wrong list.
    DictionaryChecker& c = start(kSmall, R"(, "wordDictionary": {"List": [{"Word": "editor", "Description": "only here"}]})");
    EXPECT_FALSE(c.IsWordAvailable("editor"));
    EXPECT_TRUE(c.IsWordAvailable("smart"));

    // The record is still validated although it is not used: a wrong type in it makes the whole
    // scene fail to load.
    tw.writeAsset("Scenes/Bad.json", scene(checkerObject("bad", R"(, "wordDictionary": {"List": [{"Word": 7}]})")));
    EXPECT_FALSE(tw.world->loadSceneNow("Bad"));
    bool named = false;
    // Both parts must stand in the same line, the field's name and the path down to the bad value.
    for (const LogLine& line : tw.world->log().lines())
        named = named || (line.text.find("wordDictionary") != std::string::npos &&
                          line.text.find("List: entry 0: Word: expected a string, got 7") != std::string::npos);
    EXPECT_TRUE(named);
}

TEST_F(DictionaryCheckerTest, ALaterCopyRemovesItselfAndTheFirstKeepsItsDictionaryAcrossLoads) {
    DictionaryChecker& first = start();
    // The copy names a dictionary of its own, so its word would show up if the copy had taken over
    // or reloaded the first one's list.
    tw.writeAsset("Resources/Words/Second.json", R"({"List": [{"Word": "second", "Description": "own copy"}]})");
    tw.writeAsset("Scenes/Level.json", scene(checkerObject("copy", R"(, "DictionaryName": "Words/Second")")));
    // Requested here and carried out in the frames that follow, which also give the copy time to
    // start and remove itself.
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
    // A broken text on purpose: a good file loads without a log line, so there would be nothing to
    // wait for.
    start(R"({"List": [{"Word": "smart"}, broken)");
    // Up to 400 turns of 5 ms, about two seconds of real time. The frames alone could pass before
    // a background load is done, so each turn also sleeps. No word is asked, since a query would
    // finish the load by itself.
    for (int i = 0; i < 400 && tw.world->log().lines().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        tw.frames(1);
    }
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(tw.world->log().lines().empty());
    EXPECT_NE(tw.world->log().lines().back().text.find("not loaded"), std::string::npos);
}

// Does not use the fixture, so it clears the static instance itself at both ends.
TEST(RealDictionaryTest, AcceptsCommonWordsWithTheirInflectionsAndRejectsNonWords) {
    DictionaryChecker::Instance.reset();
    TestWorld tw(registerSpellingComponents, WR_ASSETS_DIR);
    // The component is added to a bare object, with no field or label, as the word check needs
    // neither.
    Object* holder = tw.world->createObject("Dictionary");
    holder->addComponent<DictionaryChecker>();
    tw.frames(1);
    DictionaryChecker& c = *DictionaryChecker::Instance.get();
    EXPECT_GE(c.dictionary().List.size(), 100000u);
    // The words are given in capitals, as the spelling panel sends them, and must match the
    // lower-case entries.
    for (const char* word : {"CATS", "RUNNING", "WENT", "CHILDREN", "MICE", "BIGGER", "STAR", "STARS", "SMART",
                             "THE", "AND", "SHE", "WITH", "WERE", "PLANET", "GARDEN", "FLOWER", "MONSTER", "RAINBOW"})
        EXPECT_TRUE(c.IsWordAvailable(word)) << word;
    // Wrong inflections, abbreviations, a name and a stray apostrophe: a list that merely accepted
    // a lot would fail here.
    for (const char* word : {"XQZT", "SMARTT", "CATSS", "GOED", "KG", "MPH", "ASDF", "RAINBOWS'", "ZORBA"})
        EXPECT_FALSE(c.IsWordAvailable(word)) << word;
    // A log line of any kind counts as a failure and is printed, so even one skipped entry in the
    // real file is noticed.
    for (const LogLine& line : tw.world->log().lines()) ADD_FAILURE() << line.text;
    DictionaryChecker::Instance.reset();
}

} // namespace
} // namespace wr::test
