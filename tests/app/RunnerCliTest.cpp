// The headless runner's command line: the contract tests and tools build on.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/support/TestWorld.h"

namespace wr::test {
namespace {

// Starts the program as a child process and checks what a caller sees of it: the exit code, the
// merged output and the files it leaves behind. A test builds an argument string, usually from the
// fixture's base(), passes it to runWordrunner and compares the result; where a report was asked
// for, report() reads it back. Input scripts, journals and saved preferences live in the fixture's
// own folder, so runs within one test can build on each other. Malformed arguments and malformed
// input scripts must end with exit code 2 and a message that names the culprit.
struct ProcessResult {
    // No process can exit with -1, so it stands for a pipe that could not be opened or a shell
    // that did not exit normally.
    int exitCode = -1;
    std::string output;
};

// `wrapper` comes before the program ("timeout 10").
ProcessResult runWordrunner(const std::string& args, const std::string& wrapper = "") {
    // popen reads standard output alone, so standard error is merged in for the tests that look
    // for messages. The shell splits the string, which is why a preference name with a space is
    // quoted by the caller.
    const std::string cmd = wrapper + " " + std::string(WORDRUNNER_PATH) + " " + args + " 2>&1";
    ProcessResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    // pclose waits for the child and gives a wait status, not the exit code, hence the two macros.
    // The pipe is read to its end first, so that the child cannot be cut off while still writing.
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// GoogleTest builds a new fixture object for each test, so preferences set in one test do not
// reach another.
class RunnerCli : public ::testing::Test {
protected:
    TempDir dir;
    std::string fixture = std::string(WR_FIXTURES_DIR) + "/minimal";
    std::string base() const {
        return "--headless --assets " + fixture + " --scene Fall --data-dir " + dir.path().string();
    }
    // Parses the file left by the latest run, which must have been given --report with this path;
    // without the file the parser throws and the test fails.
    nlohmann::json report() const {
        std::ifstream in(dir.path() / "r.json");
        return nlohmann::json::parse(in);
    }
};

TEST_F(RunnerCli, RunsAFixtureSceneAndWritesTheReport) {
    ProcessResult r = runWordrunner(base() + " --frames 120 --set-pref Coins=7 --set-pref Music=0.5 --report " +
                          (dir.path() / "r.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto j = report();
    EXPECT_EQ(j["scene"], "Fall");
    EXPECT_EQ(j["frames"], 120);
    // No --dt is given, so this also pins the default step: 120 frames of 1/60 s make 2 s.
    EXPECT_NEAR(j["gameTime"].get<double>(), 2.0, 1e-6);
    EXPECT_EQ(j["prefs"]["Coins"], 7);
    EXPECT_FLOAT_EQ(j["prefs"]["Music"].get<float>(), 0.5f);
    EXPECT_TRUE(j["log"].is_array());
    EXPECT_TRUE(j["analytics"].is_array());
}

TEST_F(RunnerCli, PreferencesPersistBetweenRuns) {
    ASSERT_EQ(runWordrunner(base() + " --frames 1 --set-pref LevelNumber=4").exitCode, 0);
    // This run sets no preference, so the 4 can come only from the data folder.
    ASSERT_EQ(runWordrunner(base() + " --frames 1 --report " + (dir.path() / "r.json").string()).exitCode, 0);
    EXPECT_EQ(report()["prefs"]["LevelNumber"], 4);
}

// The journal the kill test reads: each transaction before it begins, then whether it committed.
TEST_F(RunnerCli, TheSaveJournalHoldsEveryTransactionAndItsEnd) {
    const auto journal = dir.path() / "journal.jsonl";
    ASSERT_EQ(runWordrunner(base() + " --frames 1 --set-pref Coins=7 --set-pref \"Coins Pending=3\" --save-journal " +
                            journal.string())
                  .exitCode,
              0);
    std::ifstream in(journal);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Stops the test before lines[3] is read from a shorter journal; further lines may follow the
    // four.
    ASSERT_GE(lines.size(), 4u);
    // Two options on one command line make two transactions, in the order given. The lines are
    // compared as text, so even the space after the colon in the "saved" lines counts.
    EXPECT_EQ(lines[0], R"({"saving":{"Coins":7}})");
    EXPECT_EQ(lines[1], R"({"saved": true})");
    EXPECT_EQ(lines[2], R"({"saving":{"Coins Pending":3}})");
    EXPECT_EQ(lines[3], R"({"saved": true})");
}

TEST_F(RunnerCli, ScriptedClickOnAUIObjectByIdOrPath) {
    // The temporary stream closes the file at the end of the statement, so the script is complete
    // before the program starts.
    std::ofstream(dir.path() / "in.jsonl") << "# a click by id, then by path\n"
                                           << R"({"frame": 2, "click": "quit"})" << "\n"
                                           << R"({"frame": 5, "click": "Canvas/Quit"})" << "\n";
    // Ten frames leave room for the clicks at 2 and 5. Exit code 0 is enough as proof, since a
    // click on a missing object fails the run.
    ProcessResult r = runWordrunner(base() + " --frames 10 --input " + (dir.path() / "in.jsonl").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

struct UsageCase {
    // Becomes part of the GoogleTest name, so it must be unique and hold no spaces or punctuation.
    const char* name;
    const char* args;
    const char* mentions;
};

// RunnerCli already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class RunnerUsage : public RunnerCli, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(RunnerUsage, IsAUsageErrorWithNonZeroExit) {
    // The arguments go in without base(), so no assets, scene or data folder is named.
    ProcessResult r = runWordrunner(std::string(GetParam().args));
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().mentions), std::string::npos) << r.output;
}

// The integer cases lie outside 32 bits, -2147483649 by just one. 1e39 fits a double but not a
// float, whose largest value is about 3.4e38. C's strtof would take +0.5, 0x1p-1 and inf, so these
// cases fail if parsing is left to it alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerUsage,
    ::testing::Values(UsageCase{"unknownOption", "--headless --fly", "--fly"},
                      UsageCase{"badFrames", "--headless --frames ten", "--frames"},
                      UsageCase{"badPref", "--headless --set-pref Coins=lots", "Coins=lots"},
                      UsageCase{"prefWithoutValue", "--headless --set-pref Coins", "Coins"},
                      UsageCase{"prefBeyondTheIntegerRange", "--headless --set-pref Coins=99999999999",
                                "99999999999 is outside the integer range of the store (-2147483648 to 2147483647)"},
                      UsageCase{"prefBelowTheIntegerRange", "--headless --set-pref Coins=-2147483649", "outside the integer range"},
                      // A float preference is a plain finite decimal number.
                      UsageCase{"prefFloatWithPlusSign", "--headless --set-pref Music=+0.5", "Music=+0.5"},
                      UsageCase{"prefFloatInHexadecimal", "--headless --set-pref Music=0x1p-1", "Music=0x1p-1"},
                      UsageCase{"prefFloatInfinite", "--headless --set-pref Music=inf", "Music=inf"},
                      UsageCase{"prefFloatBeyondAFloat", "--headless --set-pref Music=1e39", "Music=1e39"},
                      UsageCase{"prefFloatWithTrailingText", "--headless --set-pref Music=0.5dB", "Music=0.5dB"},
                      UsageCase{"badDt", "--headless --dt 0", "--dt"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RunnerCli, BrokenInputScriptNamesTheLine) {
    std::ofstream(dir.path() / "in.jsonl") << R"({"frame": 2, "click": "quit"})" << "\n"
                                           << R"({"frame": 3, "touch": "wiggle"})" << "\n";
    ProcessResult r = runWordrunner(base() + " --frames 10 --input " + (dir.path() / "in.jsonl").string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("in.jsonl:2"), std::string::npos) << r.output;
}

TEST_F(RunnerCli, HostileInputScriptLinesNameTheirLine) {
    // Each line breaks in its own way: numbers out of range, a frame of 2^64 - 1, nested arrays
    // where a name belongs, and bytes that cannot occur in UTF-8.
    const char* lines[] = {
        R"({"frame": 3, "touch": "moved", "dx": 1e400})",   // beyond a double
        R"({"frame": 3, "touch": "moved", "dx": 1e39})",    // beyond a float
        R"({"frame": 18446744073709551615, "touch": "ended"})",
        R"({"frame": 3, "click": [[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]})",
        "\xff\xfe{\"frame\": 3}",
    };
    for (const char* line : lines) {
        std::ofstream(dir.path() / "in.jsonl") << R"({"frame": 2, "click": "quit"})" << "\n" << line << "\n";
        ProcessResult r = runWordrunner(base() + " --frames 10 --input " + (dir.path() / "in.jsonl").string());
        EXPECT_EQ(r.exitCode, 2) << line << "\n" << r.output;
        // The colon and space after the 2 rule out a longer line number and show that a message
        // follows.
        EXPECT_NE(r.output.find("in.jsonl:2: "), std::string::npos) << line << "\n" << r.output;
    }
}

// A FIFO blocks whoever opens it for reading until a writer comes.
TEST_F(RunnerCli, AFifoInPlaceOfTheInputScriptIsRefusedAtOnce) {
    const auto fifo = dir.path() / "in.jsonl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Nobody ever writes to this FIFO. If the program did block on it, timeout would end it after
    // 20 s with exit code 124, and the test would fail instead of hanging.
    ProcessResult r = runWordrunner(base() + " --seconds 5 --input " + fifo.string(), "timeout 20");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("in.jsonl: is a FIFO (named pipe), not a file"), std::string::npos) << r.output;
}

TEST_F(RunnerCli, ClickOnAMissingObjectFailsTheRun) {
    std::ofstream(dir.path() / "in.jsonl") << R"({"frame": 2, "click": "Canvas/Nothing"})" << "\n";
    ProcessResult r = runWordrunner(base() + " --frames 10 --input " + (dir.path() / "in.jsonl").string());
    // The script itself is well formed and the object is missing only once the scene is searched,
    // so any non-zero code will do.
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("Canvas/Nothing"), std::string::npos) << r.output;
}

TEST_F(RunnerCli, DumpSceneShowsDeclaredFields) {
    ProcessResult r = runWordrunner("--headless --assets " + fixture + " --dump-scene Fall");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Matches the printed text, so the single space after the colon matters as much as the value.
    EXPECT_NE(r.output.find("\"radius\": 0.5"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"useGravity\": true"), std::string::npos) << r.output;
}

} // namespace
} // namespace wr::test
