// The local event store: rows come back in the order of arrival with their launch; a damaged file
// is moved aside; a store that cannot be written drops reports with one error line and never
// stops the game.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/EventStore.h"
#include "tests/support/TestWorld.h"

namespace wr {
namespace {

namespace fs = std::filesystem;

// Error lines the store reports (from any thread).
class Errors {
public:
    // The returned function keeps a pointer to this object, so an Errors must outlive the store
    // that reports to it. The tests declare it before the store, which makes it the last of the
    // two to go.
    EventStore::ErrorSink sink() {
        return [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        };
    }
    // Hands back a copy made under the lock, so a test can look through it while the store may
    // still be adding lines from another thread.
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The fields go in the order time in milliseconds, service, kind, name and parameters. The tests
// tell rows apart by name, so the fixed time does not matter to them.
Report report(const std::string& name, const std::string& parameters = "{}") {
    return Report{1700000000000, "EventAnalytics", "event", name, parameters};
}

TEST(EventStoreTest, RowsComeBackInArrivalOrderWithTheLaunchThatWroteThem) {
    test::TempDir dir;
    const fs::path file = dir.path() / EventStore::kFileName;
    Errors errors;
    {
        // This first store is closed without a flush(). The two rows expected from it below
        // therefore also show that the destructor writes what is still waiting.
        EventStore store(file, errors.sink());
        EXPECT_EQ(store.launch(), 1);
        store.append(report("Level_1_Started"));
        store.append(Report{1700000000500, "Analytics", "progression", "Started", R"({"environment":"Level_","stage":"1"})"});
    }
    {
        EventStore store(file, errors.sink());
        EXPECT_EQ(store.launch(), 2);
        store.append(report("Level_1_Failed"));
        store.flush();
        // written() counts the rows of this store object and not those of the file: it is 1 here,
        // while the file then holds 3.
        EXPECT_EQ(store.written(), 1u);
    }
    std::string error;
    const std::vector<StoredReport> rows = EventStore::read(file, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Level_1_Started");
    EXPECT_EQ(rows[1].service, "Analytics");
    EXPECT_EQ(rows[1].kind, "progression");
    EXPECT_EQ(rows[1].parameters, R"({"environment":"Level_","stage":"1"})");
    EXPECT_EQ(rows[1].timeMs, 1700000000500);
    EXPECT_EQ(rows[2].name, "Level_1_Failed");
    // The sequence runs on through the file across launches (1, 2, 3), while the launch number
    // tells which opening of the store wrote the row (1, 1, 2).
    EXPECT_EQ((std::vector<long long>{rows[0].sequence, rows[1].sequence, rows[2].sequence}),
              (std::vector<long long>{1, 2, 3}));
    EXPECT_EQ((std::vector<long long>{rows[0].launch, rows[1].launch, rows[2].launch}),
              (std::vector<long long>{1, 1, 2}));
    EXPECT_TRUE(errors.lines().empty());
    // The third argument keeps the rows of that launch only, so one of the three is left.
    const auto second = EventStore::read(file, error, 2);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].name, "Level_1_Failed");
}

TEST(EventStoreTest, ManyReportsFromAnotherThreadAreAllWrittenInOrder) {
    test::TempDir dir;
    const fs::path file = dir.path() / EventStore::kFileName;
    {
        EventStore store(file, {});
        std::thread producer([&] {
            // A single producer appends, so the arrival order is the order of i and row i must
            // carry the name "e" followed by i.
            for (int i = 0; i < 3000; ++i) store.append(report("e" + std::to_string(i)));
        });
        producer.join();
        store.flush();
        EXPECT_EQ(store.written(), 3000u);
    }
    std::string error;
    const auto rows = EventStore::read(file, error);
    ASSERT_EQ(rows.size(), 3000u);
    // Samples rows 0, 997, 1994 and 2991, which is enough to notice a shift or a swap of blocks
    // without 3000 checks.
    for (int i = 0; i < 3000; i += 997) EXPECT_EQ(rows[static_cast<std::size_t>(i)].name, "e" + std::to_string(i));
}

TEST(EventStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarted) {
    test::TempDir dir;
    const fs::path file = dir.path() / EventStore::kFileName;
    // The temporary stream is closed at the end of the statement, so all 4096 bytes are in the
    // file before the store opens it.
    std::ofstream(file) << std::string(4096, 'x');
    Errors errors;
    {
        EventStore store(file, errors.sink());
        EXPECT_TRUE(store.isOpen());
        store.append(report("Level_1_Started"));
    }
    // Read after the store has gone, so no later line can be missed. The damage gives one line,
    // and the append to the fresh file adds none.
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find("moved it aside as " + file.string() + ".corrupt-"), std::string::npos)
        << errors.lines()[0];
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("analytics.db.corrupt-", 0) == 0) {
            ++aside;
            EXPECT_EQ(fs::file_size(entry.path()), 4096u);  // moved as it was
        }
    EXPECT_EQ(aside, 1);
    std::string error;
    EXPECT_EQ(EventStore::read(file, error).size(), 1u);
}

// A small file system of its own; needs root (skipped otherwise).
class MountedStore : public ::testing::Test {
protected:
    void mountTmpfs(const std::string& options, unsigned long flags = 0) {
        if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
        if (mount("tmpfs", dir.path().c_str(), "tmpfs", flags, options.c_str()) != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        mounted = true;
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the mount is off the folder by the
        // time dir goes. MNT_DETACH takes the mount out of the tree even if something still holds
        // it, and the flag keeps this from touching a folder that was not mounted here.
        if (mounted) umount2(dir.path().c_str(), MNT_DETACH);
    }
    test::TempDir dir;
    bool mounted = false;
};

TEST_F(MountedStore, AFullDiskDropsReportsWithOneErrorLineAndTheStoreGoesOn) {
    mountTmpfs("size=96k");
    Errors errors;
    EventStore store(dir.path() / EventStore::kFileName, errors.sink());
    ASSERT_TRUE(store.isOpen());
    // Each report carries about 2000 bytes, so 400 of them come to some 800,000 bytes against the
    // 98,304 bytes of a 96k mount: the disk fills up long before the loop ends.
    const std::string big = "{\"pad\":\"" + std::string(2000, 'p') + "\"}";
    for (int i = 0; i < 400; ++i) {
        store.append(report("e" + std::to_string(i), big));
        // The regular flush makes the store write in many turns, so that it meets the full disk
        // repeatedly and the single error line below means something.
        if (i % 20 == 0) store.flush();
    }
    store.flush();
    EXPECT_GT(store.dropped(), 0u);
    EXPECT_GT(store.written(), 0u);
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find("cannot write"), std::string::npos) << errors.lines()[0];
}

TEST_F(MountedStore, AReadOnlyDataFolderDropsEveryReportWithOneErrorLine) {
    // The size is ample here; it is the read-only flag alone that keeps the store from creating
    // its file.
    mountTmpfs("size=1m", MS_RDONLY);
    Errors errors;
    EventStore store(dir.path() / EventStore::kFileName, errors.sink());
    EXPECT_FALSE(store.isOpen());
    for (int i = 0; i < 50; ++i) store.append(report("e"));
    store.flush();
    // append() has to accept reports on a store that did not open, and each of the 50 counts as
    // dropped.
    EXPECT_EQ(store.dropped(), 50u);
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find("reports are dropped"), std::string::npos) << errors.lines()[0];
}

} // namespace
} // namespace wr
