// Data files read into plain records (the dictionary's form): any text gives the record or one
// problem, never a crash, a wrapped number or an infinite float.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/JsonRecord.h"

namespace wr::test {
namespace {

struct Entry {
    std::string Word;
    int Score = 0;
    float Weight = 0;
    // These names are the JSON keys, and they also appear in the path of a problem, such as "List:
    // entry 0: Score".
    static void reflect(TypeBuilder<Entry>& t) { t.field("Word", &Entry::Word).field("Score", &Entry::Score).field("Weight", &Entry::Weight); }
};

struct Table {
    std::vector<Entry> List;
    static void reflect(TypeBuilder<Table>& t) { t.field("List", &Table::List); }
};

struct BadData {
    const char* name;
    // An owning string, because one case builds its text at run time from 200000 brackets.
    std::string text;
    const char* problem;
};
// gtest prints a case through this function, so only the name appears and never the huge text.
void PrintTo(const BadData& c, std::ostream* os) { *os << c.name; }

class BadDataFiles : public ::testing::TestWithParam<BadData> {};

TEST_P(BadDataFiles, GiveOneShortProblem) {
    Table table;
    const auto problem = readJson(table, GetParam().text);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(GetParam().problem), std::string::npos) << *problem;
    // A wrong value may be quoted, but it has to be cut: the deeply nested one is far longer than
    // this limit.
    EXPECT_LT(problem->size(), 300u) << *problem;
}

// Each number just misses a different type: 1e400 is too large for a double, 2147483648 is one
// above the largest int, and -1e39 fits a double but not a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataFiles,
    ::testing::Values(
        BadData{"numberBeyondDouble", R"({"List": [{"Word": "a", "Score": 1e400}]})", "number overflow parsing '1e400'"},
        BadData{"intBeyondItsType", R"({"List": [{"Word": "a", "Score": 2147483648}]})",
                "List: entry 0: Score: expected a whole number from -2147483648 to 2147483647, got 2147483648"},
        BadData{"floatBeyondItsType", R"({"List": [{"Word": "a", "Weight": -1e39}]})", "Weight: expected a number within"},
        BadData{"deepWordOfTheWrongType", R"({"List": [{"Word": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}",
                "Word: expected a string, got [[[[[[[[[...]]]]]]]]]"},
        BadData{"syntax", R"({"List": [)", "syntax error"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(DataFiles, AGoodFileFillsTheRecord) {
    Table table;
    // "Other" is no field of Table and is passed over without a problem.
    EXPECT_EQ(readJson(table, R"({"List": [{"Word": "cat", "Score": -7, "Weight": 0.5}], "Other": 1})"), std::nullopt);
    ASSERT_EQ(table.List.size(), 1u);
    EXPECT_EQ(table.List[0].Word, "cat");
    EXPECT_EQ(table.List[0].Score, -7);
    EXPECT_EQ(table.List[0].Weight, 0.5f);
}

} // namespace
} // namespace wr::test
