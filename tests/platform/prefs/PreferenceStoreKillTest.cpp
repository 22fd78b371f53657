// A preference write that has returned must survive the process being killed at any moment.
// The writer runs as a child process (tests/tools/prefs_writer.cpp) so that it can really be
// killed with SIGKILL, with no destructor or exit handler running.
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifndef PREFS_WRITER_PATH
#error "PREFS_WRITER_PATH must name the prefs_writer helper (see tests/tools/CMakeLists.txt)"
#endif

extern char** environ;

namespace wr {
namespace {

namespace fs = std::filesystem;

// The writer process with its stdout on a pipe.
class Writer {
public:
    explicit Writer(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        args.insert(args.begin(), PREFS_WRITER_PATH);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, PREFS_WRITER_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~Writer() {
        kill();
        if (out_ >= 0) close(out_);
    }

    bool started() const { return pid_ > 0 && out_ >= 0; }

    // The next line of output without its newline; empty at end of output or after 10 s of silence.
    std::string readLine() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{out_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return {};
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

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
