// A kill of the game at any moment never damages the event store and never loses a report the
// store had written: the writer runs as a child process (tests/tools/event_writer.cpp) killed with
// SIGKILL at a random moment, again and again on the same file.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "platform/services/EventStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestWorld.h"

#ifndef EVENT_WRITER_PATH
#error "EVENT_WRITER_PATH must name the event_writer helper (see tests/tools/CMakeLists.txt)"
#endif

namespace wr {
namespace {

TEST(EventStoreKillTest, RepeatedKillsLeaveASoundStoreWithEveryWrittenReportInOrder) {
    test::TempDir dir;
    const auto file = dir.path() / EventStore::kFileName;
    std::mt19937 random(5);
    std::size_t kept = 0;  // rows known to be in the file after the previous round
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::size_t acknowledged = 0;
        {
            test::ChildProcess writer(EVENT_WRITER_PATH, {file.string()});
            ASSERT_TRUE(writer.started());
            for (int lines = 1 + static_cast<int>(random() % 6); lines > 0; --lines) {
                const std::string line = writer.readLine();
                ASSERT_FALSE(line.empty()) << "the writer stopped";
                acknowledged = std::stoul(line);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
            writer.kill();
        }
        std::vector<std::string> errors;
        {
            EventStore reopened(file, [&](const std::string& e) { errors.push_back(e); });
            EXPECT_TRUE(reopened.isOpen());
            EXPECT_EQ(reopened.launch(), round + 2);
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
        std::string error;
        const auto rows = EventStore::read(file, error);
        ASSERT_EQ(error, "");
        ASSERT_GE(rows.size(), kept + acknowledged);
        for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].sequence, static_cast<long long>(i + 1));
        kept = rows.size();
    }
}

} // namespace
} // namespace wr
