// A sound save that cannot be written now (a full disk, a read-only file or folder, a file the
// player may not read) is not damage: it stays where it is, untouched, its values are read when
// they can be, the game says once why progress cannot be saved, keeps what is earned in memory,
// and saves it all once the file can be written again. Full disks are real (a small tmpfs,
// mounted when the tests run as root); permissions are real (the part runs as an ordinary user).
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Unprivileged.h"

namespace wr::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string and no
// error, so a before-and-after comparison means something only while this process may read the
// file.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts matching lines, not matches: a line that holds the text twice still adds one.
int linesMentioning(const Log& log, const std::string& text) {
    int n = 0;
    for (const auto& l : log.lines()) n += l.text.find(text) != std::string::npos;
    return n;
}

// Looks at the direct entries of dir only, for a name containing ".corrupt-", the mark of a save
// that was treated as damaged.
bool anyMovedAside(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// A store with progress in it, closed: coins, a purchase and a volume.
void savePlayedStore(const fs::path& file) {
    // The store is local, so it is closed when this function returns, before a test reads the
    // bytes or fills the disk. Coins end at 60: 100 is written first, then the transaction sets
    // the purchase and the lower balance together.
    PreferenceStore store(file);
    store.setInt("Coins", 100);
    store.transaction([](PreferenceStore::Batch& b) { b.setInt("Purchased Character1", 1).setInt("Coins", 60); });
    store.setFloat("Music", 0.5f);
}

// ---------------------------------------------------------------- a full disk

// A 256 KiB tmpfs of its own, and a file that fills it.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip returns from SetUp and the test body does not run, but TearDown still does. That
        // is why mounted is set only after mount has succeeded.
        if (!runningAsRoot()) GTEST_SKIP() << "a full file system needs root to mount a small tmpfs; skipped";
        mountPoint = dir.path() / "disk";
        fs::create_directory(mountPoint);
        if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << "); skipped";
        mounted = true;
        file = mountPoint / "prefs.db";
    }
    void TearDown() override {
        // A lazy detach works even if a file on the disk is still open. TearDown runs before the
        // members are destroyed, so the disk is gone from the tree before dir is.
        if (mounted) umount2(mountPoint.c_str(), MNT_DETACH);
    }
    // Writes until the disk is full.
    void fill() {
        // Each block is flushed at once, so a full disk shows up as a failed stream here and does
        // not hide in a buffer. At 4096 bytes a block, 256 KiB holds at most 64 of them, less what
        // the save already takes.
        std::ofstream out(mountPoint / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
        }
        ASSERT_GT(fs::file_size(mountPoint / "filler"), 0u);
    }
    // Removing the file frees its space because fill() closed its stream on returning; an open
    // file would keep its blocks.
    void makeRoom() { fs::remove(mountPoint / "filler"); }

    TempDir dir;
    fs::path mountPoint, file;
    bool mounted = false;
    Log log;
};

TEST_F(FullDisk, AHealthySaveStaysAndIsReadAndWhatIsEarnedIsSavedOnceThereIsRoom) {
    // The save must be complete before fill(), since the test is about opening a sound file on a
    // disk that is already full.
    savePlayedStore(file);
    const std::string saved = readBytes(file);
    fill();
    {
        PreferenceStore store(file, &log);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.getInt("Coins", -1), 60) << "the saved values are read";
        EXPECT_EQ(store.getInt("Purchased Character1", 0), 1);
        EXPECT_FALSE(store.saved());
        EXPECT_NE(store.trouble(), "");
        // Opening alone has to report the trouble: nothing has been written through this store
        // yet.
        EXPECT_EQ(linesMentioning(log, "progress cannot be saved"), 1) << "said once";
        EXPECT_NE(log.lines().front().text.find("No space left on device"), std::string::npos) << log.lines().front().text;

        store.setInt("Coins", 61);  // a coin picked up
        // The purchase costs 50, so the coins go from 61 to 11. The reopened store must later show
        // both halves of this transaction.
        store.transaction([](PreferenceStore::Batch& b) { b.setInt("Purchased Character2", 1).setInt("Coins", 11); });
        EXPECT_EQ(store.getInt("Coins", -1), 11);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(linesMentioning(log, "progress cannot be saved"), 1) << "not said again";
        EXPECT_FALSE(anyMovedAside(mountPoint));
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
        EXPECT_TRUE(readBytes(file) == saved) << "the file is left as it was";

        // An explicit flush() is expected to succeed as soon as there is room, with no wait for
        // the retry interval.
        makeRoom();
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(store.saved());
        EXPECT_EQ(store.trouble(), "");
        EXPECT_EQ(linesMentioning(log, "progress is saved again"), 1);
    }
    // The first store is closed by now, so these values can only come from the file: the old
    // purchase and volume next to what was earned while the disk was full.
    PreferenceStore reopened(file, &log);
    EXPECT_TRUE(reopened.saved());
    EXPECT_EQ(reopened.getInt("Coins", -1), 11);
    EXPECT_EQ(reopened.getInt("Purchased Character1", 0), 1);
    EXPECT_EQ(reopened.getInt("Purchased Character2", 0), 1);
    EXPECT_EQ(reopened.getFloat("Music", 0), 0.5f);
}

TEST_F(FullDisk, ADiskThatFillsDuringPlayKeepsTheCoinsAndALaterWriteSavesThem) {
    PreferenceStore store(file, &log);
    store.setInt("Coins", 1);
    fill();
    // The WAL has room for a few writes yet; coins keep coming until one cannot be saved.
    int coins = 1;
    while (store.saved() && coins < 100000) store.setInt("Coins", ++coins);
    // The loop also stops at 100000, so a disk that never refuses a write fails here and does not
    // hang the test.
    ASSERT_FALSE(store.saved());
    // Fifty more coins after the first failure must all count in memory and add no further log
    // line. If the loop stopped at 40, the store now holds 90.
    for (int i = 0; i < 50; ++i) store.setInt("Coins", ++coins);
    EXPECT_EQ(store.getInt("Coins", -1), coins);
    EXPECT_EQ(linesMentioning(log, "progress cannot be saved"), 1);

    makeRoom();
    // The extra 0.1 s puts the next write clearly past the retry interval. No flush() is called,
    // so the setInt() below has to trigger the retry by itself.
    std::this_thread::sleep_for(std::chrono::duration<double>(PreferenceStore::kRetrySeconds + 0.1));
    store.setInt("Coins", ++coins);  // the next write after the retry interval saves everything
    EXPECT_TRUE(store.saved());
    // A second store on the same file, opened while the first is still open, shows that the coins
    // are on disk and not just in the first one's memory.
    PreferenceStore reader(file, &log);
    EXPECT_EQ(reader.getInt("Coins", -1), coins);
}

TEST_F(FullDisk, AFreshGameOnAFullDiskPlaysOnAndCreatesItsSaveLater) {
    // No save exists yet, so here even creating the file has to wait.
    fill();
    {
        PreferenceStore store(file, &log);
        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(store.saved());
        store.setInt("Coins", 9);
        EXPECT_EQ(store.getInt("Coins", -1), 9);
        // Nothing is written or flushed after this, which leaves the store's destructor as the one
        // chance to save the 9 coins.
        makeRoom();
    }  // the last attempt, as the game closes
    EXPECT_EQ(PreferenceStore(file, &log).getInt("Coins", -1), 9);
}

// ---------------------------------------------------------------- permissions

class Permissions : public ::testing::Test {
protected:
    // Members are initialized in the order they are declared: folder is built from dir and file
    // from folder, so this order must stay.
    TempDir dir;
    fs::path folder = dir.path() / "data";
    fs::path file = folder / "prefs.db";

    void SetUp() override {
        fs::create_directory(folder);
        // The save is written while the folder still has its normal permissions; each test narrows
        // them afterwards.
        savePlayedStore(file);
        handToUnprivileged(dir.path());
    }
    // Runs even when a test stops early with permissions narrowed. The folder comes first because
    // without access to it the file cannot be reached, and the error_code overloads keep a failure
    // here from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, ec);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ec);
    }
};

// What the store says and holds, as one line of text from the unprivileged part.
std::string describe(const PreferenceStore& store, const Log& log) {
    // Flags print as 1 or 0, and coins=-1 would mean that no value is held. The tests match runs
    // of this text, so the order of the parts matters.
    std::ostringstream s;
    s << "persistent=" << store.persistent() << " saved=" << store.saved() << " coins=" << store.getInt("Coins", -1)
      << " owned=" << store.getInt("Purchased Character1", 0) << " said=" << linesMentioning(log, "cannot be saved")
      << " trouble=" << store.trouble();
    return s.str();
}

TEST_F(Permissions, AReadOnlySaveIsReadKeptAndSavedOnceItMayBeWrittenAgain) {
    const std::string before = readBytes(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The unprivileged part hands back only a string, so the checks are made on that text
    // afterwards.
    const std::string found = asUnprivileged([&] {
        Log log;
        std::string out;
        {
            PreferenceStore store(file, &log);
            store.setInt("Coins", 75);
            out = describe(store, log) + " | ";
            // The permission comes back while the store is still open, so the same store has to
            // recover without being reopened.
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            out += "flushed=" + std::to_string(store.flush()) + " " + store.trouble();
        }
        return out + " | reopened coins=" + std::to_string(PreferenceStore(file).getInt("Coins", -1));
    });
    // owned=1 was read from the file and coins=75 is the new value in memory, so both sources are
    // checked at once.
    EXPECT_NE(found.find("persistent=1 saved=0 coins=75 owned=1 said=1 trouble=the file is read-only | flushed=1"),
              std::string::npos)
        << found;
    EXPECT_NE(found.find("reopened coins=75"), std::string::npos) << found;
    EXPECT_FALSE(anyMovedAside(folder));
    EXPECT_TRUE(readBytes(file) != before) << "saved once it could be";
}

TEST_F(Permissions, ASaveInAReadOnlyFolderIsReadAndLeftAsItIs) {
    const std::string before = readBytes(file);
    // The file keeps its own write permission, but nothing can be created, renamed or removed in
    // the folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string found = asUnprivileged([&] {
        Log log;
        PreferenceStore store(file, &log);
        store.setInt("Coins", 75);
        return describe(store, log);
    });
    EXPECT_NE(found.find("persistent=1 saved=0 coins=75 owned=1 said=1"), std::string::npos) << found;
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(anyMovedAside(folder));
    EXPECT_TRUE(readBytes(file) == before) << "the file is left as it was";
    // The file still says 60: the 75 was held in that run's memory and ended with it.
    EXPECT_EQ(PreferenceStore(file).getInt("Coins", -1), 60);
}

TEST_F(Permissions, ASaveThePlayerMayNotReadIsNeverOverwrittenByARunThatCouldNotSeeIt) {
    const std::string before = readBytes(file);
    // Unlike the read-only cases, the old values cannot be seen at all, so the store must report
    // persistent=0 and owned=0. Saving the 5 coins would replace 60 coins and a purchase the run
    // never knew about.
    fs::permissions(file, fs::perms::none);
    const std::string found = asUnprivileged([&] {
        Log log;
        PreferenceStore store(file, &log);
        store.setInt("Coins", 5);
        // The count added at the end is for a different message than the one in describe(), and
        // "flushed=0 said=1" can match only this tail.
        const std::string out = describe(store, log) + " flushed=" + std::to_string(store.flush());
        return out + " said=" + std::to_string(linesMentioning(log, "this run's progress is kept in memory only"));
    });
    EXPECT_NE(found.find("persistent=0 saved=0 coins=5 owned=0"), std::string::npos) << found;
    EXPECT_NE(found.find("flushed=0 said=1"), std::string::npos) << found;
    EXPECT_NE(found.find("Permission denied"), std::string::npos) << found;
    // Reading must be allowed again before readBytes(), which would otherwise give an ordinary
    // user an empty string.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(anyMovedAside(folder));
    EXPECT_TRUE(readBytes(file) == before) << "the file is left as it was";
    EXPECT_EQ(PreferenceStore(file).getInt("Coins", -1), 60);
}

TEST(PreferenceStoreTrouble, AFolderInPlaceOfTheFileIsLeftAlone) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    // This makes prefs.db itself a folder, and one with contents, so the check on "inside" also
    // notices if it was emptied or replaced.
    fs::create_directories(file / "inside");
    Log log;
    PreferenceStore store(file, &log);
    store.setInt("Coins", 3);
    EXPECT_EQ(store.getInt("Coins", -1), 3);
    EXPECT_FALSE(store.saved());
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_FALSE(anyMovedAside(dir.path()));
}

} // namespace
} // namespace wr::test
