// A preference write that has returned must survive the process being killed at any moment.
// The writer runs as a child process (tests/tools/prefs_writer.cpp) so that it can really be
// killed with SIGKILL, with no destructor or exit handler running.
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/PrefsWriter.h"

namespace wr {
namespace {

namespace fs = std::filesystem;
using test::Writer;

class PreferenceStoreKillTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "wr-prefs-kill-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / "prefs.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> args(std::vector<std::string> a) const {
        a.insert(a.begin(), file.string());
        a.push_back(GetParam());
        return a;
    }
    // Opens the store the way the game does and checks it opened cleanly.
    void expectCleanOpen(const PreferenceStore& store, const Log& log) const {
        EXPECT_TRUE(store.persistent());
        for (const auto& l : log.lines()) ADD_FAILURE() << "unexpected log line: " << l.text;
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_FALSE(e.path().filename().string().starts_with("prefs.db.corrupt")) << e.path();
    }

    fs::path dir;
    fs::path file;
};

TEST_P(PreferenceStoreKillTest, AnAcknowledgedWriteSurvivesSigkill) {
    {
        Writer first(args({"once", "Coins", "10"}));
        ASSERT_TRUE(first.started());
        ASSERT_EQ(first.readLine(), "written");
    }
    Writer second(args({"once", "Coins", "42"}));
    ASSERT_TRUE(second.started());
    ASSERT_EQ(second.readLine(), "written");
    second.kill();

    Log log;
    PreferenceStore store(file, &log);
    expectCleanOpen(store, log);
    EXPECT_EQ(store.getInt("Coins", 0), 42);
}

TEST_P(PreferenceStoreKillTest, AKillInTheMiddleOfManyWritesKeepsTheLastAcknowledgedValue) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer writer(args({"loop"}));
        ASSERT_TRUE(writer.started());
        std::string line;
        for (int i = 0; i < 100 + 50 * round; ++i) line = writer.readLine();
        ASSERT_FALSE(line.empty());
        writer.kill(); // while it keeps writing: the kill lands at an arbitrary point of a write
        // Lines the writer printed before it died were acknowledged too.
        for (std::string more = writer.readLine(); !more.empty(); more = writer.readLine()) line = more;
        const int acknowledged = std::stoi(line);

        Log log;
        PreferenceStore store(file, &log);
        expectCleanOpen(store, log);
        // The write after the last acknowledgement may or may not have committed before the kill.
        const int stored = store.getInt("Counter", -1);
        EXPECT_TRUE(stored == acknowledged || stored == acknowledged + 1)
            << "stored " << stored << ", last acknowledged " << acknowledged;
    }
}

INSTANTIATE_TEST_SUITE_P(Sync, PreferenceStoreKillTest, ::testing::Values("full", "normal"));

} // namespace
} // namespace wr
