// A key given twice in an entry of a table file counts once, the last time, whatever the first
// value was (found by the dictionary's fuzz target, checked against a second JSON reader).
#include <gtest/gtest.h>

#include "platform/io/JsonTableReader.h"

namespace wr::test {
namespace {

struct TwiceCase {
    const char* name;
    const char* entry;
    const char* word;  // nullptr: the entry is left out
};
void PrintTo(const TwiceCase& c, std::ostream* os) { *os << c.name; }

class KeyGivenTwice : public ::testing::TestWithParam<TwiceCase> {};

TEST_P(KeyGivenTwice, CountsTheLastTime) {
    const JsonTableReader reader("List", {{"Word", true}, {"Description", false}});
    const auto read = reader.readText(std::string(R"({"List": [)") + GetParam().entry + "]}");
    ASSERT_FALSE(read.failure) << read.failure->text();
    if (!GetParam().word) {
        EXPECT_EQ(read.table.rows(), 0u);
        EXPECT_EQ(read.skipped, 1u);
        return;
    }
    ASSERT_EQ(read.table.rows(), 1u);
    EXPECT_EQ(read.skipped, 0u);
    EXPECT_EQ(read.table.cell(0, 0), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyGivenTwice,
    ::testing::Values(TwiceCase{"stringThenString", R"({"Word": "a", "Word": "b"})", "b"},
                      TwiceCase{"objectThenString", R"({"Word": {"x": 1}, "Word": "b"})", "b"},
                      TwiceCase{"stringThenNumber", R"({"Word": "a", "Word": 5})", nullptr},
                      TwiceCase{"descriptionNumberThenString", R"({"Word": "a", "Description": 5, "Description": "d"})", "a"},
                      TwiceCase{"descriptionStringThenNull", R"({"Word": "a", "Description": "d", "Description": null})", nullptr}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace wr::test
