// Remote values from a local file that behaves like a remote source: fetched in the background,
// delivered through the main-thread queue, again whenever the file changes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <mutex>

#include "platform/app/MainThreadQueue.h"
#include "platform/services/RemoteConfigFile.h"
#include "platform/services/ServiceScheduler.h"
#include "tests/support/TestWorld.h"

namespace wr {
namespace {

// Checks a reader that polls a JSON file on the service thread and hands its values over through
// the main-thread queue. A test writes the file, moves the stepped clock with at(), then looks at
// the values, the number of updates and the error lines. Errors may come from the service thread,
// so they are kept under a mutex, while updates are counted during the drain on the test's own
// thread.
class RemoteConfigFileTest : public ::testing::Test {
protected:
    // The first fetch comes 0.5 s after the start and the file is looked at again every 1.0 s, so
    // the checks fall at 0.5, 1.5, 2.5 and so on.
    RemoteConfigFileTest()
        : remote(dir.path() / "remote-config.json", 0.5, 1.0, scheduler,
                 [this](std::function<void()> task) { queue.post(std::move(task)); }, [this](const std::string& e) {
              std::lock_guard lock(mutex);
              errors.push_back(e);
          }) {
        remote.subscribe([this] { ++updates; });
    }
    // The service thread ends before the reader it runs tasks of goes.
    ~RemoteConfigFileTest() override { scheduler.stop(); }
    // Replaces the whole file, and closes it at the end of the statement, so the text is complete
    // before the clock moves on to the next check.
    void write(const std::string& text) { std::ofstream(dir.path() / "remote-config.json") << text; }
    void at(double seconds) {
        scheduler.advanceTo(seconds);
        queue.drain();
    }
    std::vector<std::string> errorLines() {
        std::lock_guard lock(mutex);
        return errors;
    }

    test::TempDir dir;
    ServiceClock clock{ServiceClock::Mode::Stepped};
    ServiceScheduler scheduler{clock};
    MainThreadQueue queue;
    std::mutex mutex;
    std::vector<std::string> errors;
    int updates = 0;
    // Declared last because its constructor takes the scheduler and functions that use the queue,
    // the mutex and the error list; it is also the first to be destroyed.
    RemoteConfigFile remote;
};

TEST_F(RemoteConfigFileTest, ValuesArriveAfterTheFetchAndAgainWhenTheFileChanges) {
    write(R"({"InterDelay": "45", "MinWordLength": 4, "Ratio": 0.5})");
    at(0.49);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(remote.value("InterDelay"));
    at(0.5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(remote.value("InterDelay"), "45");
    EXPECT_EQ(remote.value("MinWordLength"), "4") << "a number stands for its text";
    EXPECT_EQ(remote.value("Ratio"), "0.5");
    // The checks at 1.5, 2.5 and 3.5 s all find the same file, so the count stays at 1.
    at(3.5);
    EXPECT_EQ(updates, 1) << "an unchanged file is not delivered again";
    write(R"({"InterDelay": "60"})");
    at(4.5);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(remote.value("InterDelay"), "60");
    // New contents replace the old set as a whole: a key that is no longer in the file loses its
    // value.
    EXPECT_FALSE(remote.value("MinWordLength"));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(RemoteConfigFileTest, WithoutAFileTheFirstFetchDeliversNoValues) {
    at(0.5);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(remote.value("InterDelay"));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(RemoteConfigFileTest, AFileThatIsNotJsonChangesNothingAndIsReportedOnce) {
    write(R"({"InterDelay": "45"})");
    at(0.5);
    write("InterDelay = 45");
    // Five checks, from 1.5 to 5.5 s, meet the same bad text, yet it gives one error line, no
    // update, and the values from before stay.
    at(5.5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(remote.value("InterDelay"), "45");
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("remote-config.json: not valid JSON"), std::string::npos) << errorLines()[0];
}

TEST_F(RemoteConfigFileTest, AValueOfTheWrongKindIsReportedByKeyAndKeepsItsOldValue) {
    write(R"({"InterDelay": "45"})");
    at(0.5);
    write(R"({"InterDelay": [45], "MinWordLength": "5"})");
    at(1.5);
    // One bad key does not hold back the others: the update is still delivered with the new
    // MinWordLength.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(remote.value("InterDelay"), "45");
    EXPECT_EQ(remote.value("MinWordLength"), "5");
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("\"InterDelay\" must be a text or a number"), std::string::npos) << errorLines()[0];
}

// A FIFO would block the service thread for ever; it is named once, and read as holding nothing.
TEST_F(RemoteConfigFileTest, AFifoInPlaceOfTheFileIsNamedOnceAndNotWaitedOn) {
    ASSERT_EQ(mkfifo((dir.path() / "remote-config.json").c_str(), 0600), 0);
    at(0.5);
    at(3.5);
    // Like a missing file, the FIFO gives one update without values, and the later checks add
    // neither an update nor an error line.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(remote.value("InterDelay"));
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("remote-config.json is a FIFO (named pipe), not a file"), std::string::npos)
        << errorLines()[0];
}

TEST(RemoteConfigText, NumbersBeyondADoubleAreNotJson) {
    std::map<std::string, std::string, std::less<>> values;
    std::string error;
    std::vector<std::string> badKeys;
    // The largest double is about 1.8e308, so 1e400 cannot be held and the whole text is refused,
    // not just this key.
    EXPECT_FALSE(RemoteConfigFile::parse(R"({"InterDelay": 1e400})", values, error, badKeys));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

} // namespace
} // namespace wr
