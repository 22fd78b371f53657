/*
 * Checks the preference store through real files: tests write through one store object, let it go
 * out of scope, and open the same path again to see what reached the disk. The fixture gives each
 * test its own temporary folder and a log, and the assertions combine returned values, logged
 * errors and the files left in that folder. Some tests go behind the store's back, writing raw
 * bytes or opening the database directly with SQLite, to produce states the store's own calls
 * would not. The last test needs no files and checks how the data folder is chosen from
 * environment values.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

namespace wr {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
protected:
    // mkdtemp overwrites the XXXXXX part in place, so it needs a writable buffer, and dir is taken
    // from that buffer afterwards. The database file itself is not created here, so a test starts
    // with a path where nothing exists yet.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "wr-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / "prefs.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces any existing content. The temporary stream is destroyed at the end of the
    // statement, so the bytes are written out before a store opens the file.
    static void writeBytes(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Reads through stream buffer iterators, which keep whitespace and nul bytes, so results can
    // be compared byte for byte. A file that cannot be opened gives an empty string.
    static std::string readBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Files in the folder whose names start with "prefs.db.corrupt-".
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("prefs.db.corrupt-")) out.push_back(e.path());
        // Sorting puts a moved database ahead of its own "-wal" companion, because a name sorts
        // before any longer name that starts with it. Callers that take front() depend on this.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Searches everything logged since the log was last cleared, so a match may come from any
    // earlier store of the same test. Lines below or beside Error level do not count.
    bool loggedErrorMentioning(const std::string& text) const {
        for (const auto& l : log.lines())
            if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    fs::path file;
    // Shared by all stores of one test. It is a fixture member, so it outlives the stores that are
    // given its address.
    Log log;
};

TEST_F(PreferenceStoreTest, FreshStoreGivesTheDefaultOfEveryRead) {
    // The file does not exist yet, and the empty log expected below means that a first start is
    // not reported as a problem.
    PreferenceStore store(file, &log);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.getInt("LevelNumber", 1), 1);
    EXPECT_EQ(store.getInt("Coins", 0), 0);
    EXPECT_EQ(store.getFloat("Sound", 1.0f), 1.0f);
    EXPECT_FALSE(store.hasKey("LevelNumber"));
    EXPECT_TRUE(store.all().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningExactly) {
    auto key = [](char kind, std::size_t i) { return std::string(1, kind).append(std::to_string(i)); };
    const std::vector<int> ints = {0, 1, -1, 1500, INT_MAX, INT_MIN};
    // Compared with exact equality after reopening, so 0.1f and 1e-30f would expose any rounding
    // on the way through the file. The read default of 99 is in neither list, so a lost value
    // cannot pass as a stored one.
    const std::vector<float> floats = {0.0f, 0.5f, -0.25f, 1e-30f, FLT_MAX, 0.1f, INFINITY, -INFINITY};
    {
        PreferenceStore store(file, &log);
        for (std::size_t i = 0; i < ints.size(); ++i) store.setInt(key('i', i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) store.setFloat(key('f', i), floats[i]);
        store.setInt("Coins", 10);
        store.setInt("Coins", 7); // overwrite, not a second row
    }
    PreferenceStore store(file, &log);
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.getInt(key('i', i), 99), ints[i]) << i;
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(store.getFloat(key('f', i), 99.0f), floats[i]) << i;
    EXPECT_EQ(store.getInt("Coins", 0), 7);
    // 6 ints, 8 floats and Coins make 15 entries; a second row for the repeated Coins write would
    // make 16.
    EXPECT_EQ(store.all().size(), ints.size() + floats.size() + 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStoreTest, KeysAreStoredVerbatim) {
    // Covers SQL quoting, LIKE wildcards, parameter syntax, the empty key, surrounding spaces and
    // non-ASCII text. The key with an embedded nul is built with its length of 10, since a plain
    // literal would stop at the nul; if the store cut it there, it would collide with the separate
    // key "nul".
    const std::vector<std::string> keys = {
        "Purchased Character12",
        "Purchased Character1",
        "it's",
        "\"quoted\"",
        "'; DROP TABLE prefs; --",
        "x' OR '1'='1",
        "%",
        "_",
        "?1",
        "",
        " padded ",
        std::string("nul\0inside", 10),
        "nul",
        "Münze €",
        std::string(2000, 'k'),
    };
    {
        PreferenceStore store(file, &log);
        // Each key gets its own number, starting at 100, so two keys that were merged would show
        // up as a wrong value and not just as a missing one.
        for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 100);
    }
    PreferenceStore store(file, &log);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    // Near misses of stored keys are different keys (no pattern matching, no trimming, no case folding).
    for (const char* other : {"x", "purchased character12", "padded", "it''s", "Purchased Character"})
        EXPECT_FALSE(store.hasKey(other)) << other;

    // The map folds duplicate keys together, so the size check proves that as many distinct keys
    // were listed as were stored. A missing key would read as 0 below, which is never an expected
    // value.
    std::map<std::string, double> listed;
    for (const auto& e : store.all()) listed[e.key] = e.value;
    ASSERT_EQ(listed.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(listed[keys[i]], static_cast<double>(i) + 100) << i;
}

TEST_F(PreferenceStoreTest, AKeyHoldsTheTypeOfItsLastWrite) {
    PreferenceStore store(file, &log);
    store.setInt("Coins", 3);
    store.setFloat("Sound", 0.5f);
    EXPECT_EQ(store.getFloat("Coins", -1.0f), 3.0f);  // an int reads as a float
    EXPECT_EQ(store.getInt("Sound", 7), 7);           // a float does not read as an int
    EXPECT_TRUE(store.hasKey("Sound"));

    // Both keys now switch type: Sound from float to int, Coins from int to float. The last write
    // decides, so the int 3 once held by Coins must no longer be readable.
    store.setInt("Sound", 1);
    EXPECT_EQ(store.getInt("Sound", 7), 1);
    store.setFloat("Coins", 2.5f);
    EXPECT_EQ(store.getInt("Coins", -1), -1);

    // The indexes below rely on all() returning Coins before Sound.
    const auto entries = store.all();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "Coins");
    EXPECT_FALSE(entries[0].isInt);
    EXPECT_EQ(entries[0].value, 2.5);
    EXPECT_EQ(entries[1].key, "Sound");
    EXPECT_TRUE(entries[1].isInt);
}

// The default of 1.0 differs from the stored 0.25, so the test tells a kept value from one that
// was erased by the refused write.
TEST_F(PreferenceStoreTest, NaNIsRefusedAndTheOldValueKept) {
    PreferenceStore store(file, &log);
    store.setFloat("Music", 0.25f);
    store.setFloat("Music", NAN);
    EXPECT_EQ(store.getFloat("Music", 1.0f), 0.25f);
    EXPECT_TRUE(loggedErrorMentioning("\"Music\""));
}

// A purchase: the balance and the ownership together, or neither.
TEST_F(PreferenceStoreTest, ATransactionSavesAllOfItsWritesOrNone) {
    {
        PreferenceStore store(file, &log);
        store.setInt("Coins", 100);
        EXPECT_TRUE(store.transaction([](PreferenceStore::Batch& b) {
            b.setInt("Coins", 40).setInt("Purchased Character2", 1).setFloat("Music", 0.5f);
        }));

        // Refused whole before anything is written.
        EXPECT_FALSE(store.transaction([](PreferenceStore::Batch& b) { b.setInt("Coins", 0).setFloat("Sound", NAN); }));
        EXPECT_TRUE(loggedErrorMentioning("nothing of its transaction was saved"));
        EXPECT_EQ(store.getInt("Coins", -1), 40);
        EXPECT_FALSE(store.hasKey("Sound"));

        // The file refuses the second write of a batch: the first is rolled back with it.
        sqlite3* db = nullptr;
        // A second connection adds a trigger to the same file while the store is still open.
        // Unlike the NaN case, the failure then comes from the database after the batch has begun
        // writing.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Refused' "
                                   "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        PreferenceStore::Batch batch;
        // Coins comes first and does not match the trigger, so its 10 is written before Refused
        // aborts. Reading 40 afterwards shows that this write was undone.
        batch.setInt("Coins", 10).setInt("Refused", 1);
        EXPECT_FALSE(store.commit(batch));
        EXPECT_EQ(store.getInt("Coins", -1), 40);
        EXPECT_FALSE(store.hasKey("Refused"));
    }
    // Reads the file afresh, so the results cannot come from anything the first store held in
    // memory.
    PreferenceStore reopened(file, &log);
    EXPECT_EQ(reopened.getInt("Coins", -1), 40);
    EXPECT_EQ(reopened.getInt("Purchased Character2", 0), 1);
    EXPECT_EQ(reopened.getFloat("Music", 1.0f), 0.5f);
    EXPECT_FALSE(reopened.hasKey("Refused"));
}

TEST_F(PreferenceStoreTest, ValuesOfOtherKindsInTheFileReadAsDefaults) {
    { PreferenceStore store(file, &log); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The store above has already created the table. 'lots' is text that cannot become a number,
    // and 9999999999 fits SQLite's 64-bit integers but exceeds INT_MAX, 2147483647.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('Coins', 'lots'), ('Big', 9999999999)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    PreferenceStore store(file, &log);
    EXPECT_EQ(store.getInt("Coins", 5), 5);
    EXPECT_EQ(store.getFloat("Coins", 0.5f), 0.5f);
    EXPECT_EQ(store.getInt("Big", 5), 5); // beyond the range of int
    EXPECT_EQ(store.all().size(), 1u);    // only the numeric entry is listed
}

TEST_F(PreferenceStoreTest, MissingFoldersAreCreated) {
    const fs::path deep = dir / "a" / "b" / "prefs.db";
    {
        PreferenceStore store(deep, &log);
        store.setInt("LevelNumber", 4);
    }
    EXPECT_TRUE(fs::is_regular_file(deep));
    EXPECT_EQ(PreferenceStore(deep, &log).getInt("LevelNumber", 1), 4);
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // A real store with enough rows to span many pages, damaged after its first page.
    auto damagedDatabase = [&] {
        {
            PreferenceStore store(file, &log);
            // 200 keys of more than 200 characters take over 40000 bytes, so the file reaches well
            // past offset 8192, where the damage starts.
            for (int i = 0; i < 200; ++i) store.setInt(std::string(200, 'k') + std::to_string(i), i);
        }
        std::string bytes = readBytes(file);
        // Every seventh byte from offset 8192 on is overwritten. The SQLite header at the start
        // stays intact, so the file still looks like a database and the fault lies deeper in.
        for (std::size_t i = 4096 * 2; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
        writeBytes(file, bytes);
    };
    // The damage is held as functions because it must happen inside the loop, after the folder has
    // been emptied for that case.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"text file", [&] { writeBytes(file, "LevelNumber=3\nCoins=200\n"); }},
        {"random header", [&] { writeBytes(file, std::string(8192, '\x7f')); }},
        {"damaged pages", damagedDatabase},
        {"text file with a journal", [&] {
             writeBytes(file, "garbage garbage garbage");
             writeBytes(fs::path(file.string() + "-wal"), "old journal");
         }},
    };
    // Eight digits, six digits and an optional number. A name ending in "-wal" does not match, so
    // this also confirms that front() picked the database and not its journal.
    const std::regex movedName(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.clear();
        damage();
        // Both originals must be read before the store is constructed, because opening it moves
        // them away.
        const std::string original = readBytes(file);
        const fs::path journal = file.string() + "-wal";
        const std::string originalJournal = fs::exists(journal) ? readBytes(journal) : "";

        PreferenceStore store(file, &log);
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.all().empty());
        EXPECT_EQ(store.getInt("LevelNumber", 1), 1);
        ASSERT_FALSE(movedAside().empty());
        const fs::path moved = movedAside().front();
        EXPECT_TRUE(std::regex_match(moved.filename().string(), movedName)) << moved;
        EXPECT_EQ(readBytes(moved), original);
        if (!originalJournal.empty()) {
            // The journal must move under the same new name as its database, with "-wal" appended,
            // so the pair stays together.
            EXPECT_EQ(readBytes(moved.string() + "-wal"), originalJournal);
        }
        EXPECT_TRUE(loggedErrorMentioning(file.string()));
        EXPECT_TRUE(loggedErrorMentioning(moved.filename().string()));

        store.setInt("Coins", 12); // the new file works
        EXPECT_EQ(store.getInt("Coins", 0), 12);
    }
}

TEST_F(PreferenceStoreTest, ASecondDamagedFileNeverReplacesTheFirst) {
    writeBytes(file, "first broken file");
    { PreferenceStore store(file, &log); }
    writeBytes(file, "second broken file");
    { PreferenceStore store(file, &log); }
    // Both moves can fall within the same second, so the names must differ by more than their
    // digits for time. The contents are sorted before comparing because the test does not depend
    // on which name sorts first.
    const auto moved = movedAside();
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {readBytes(moved[0]), readBytes(moved[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

TEST_F(PreferenceStoreTest, UnusableLocationKeepsValuesInMemory) {
    // A regular file in place of the parent folder makes creating the database impossible whatever
    // permissions the test runs with.
    writeBytes(dir / "blocker", "a file where a folder should be");
    PreferenceStore store(dir / "blocker" / "prefs.db", &log);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(loggedErrorMentioning("blocker"));
    store.setInt("Coins", 5);
    EXPECT_EQ(store.getInt("Coins", 0), 5);
    EXPECT_EQ(readBytes(dir / "blocker"), "a file where a folder should be");
}

TEST(PreferenceStoreDataDir, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // The override wins and is used as it stands, while the other two bases get a subfolder
    // appended. An empty or relative XDG_DATA_HOME is passed over in favour of HOME, and an empty
    // override counts as unset.
    const std::vector<Case> cases = {
        {"home only", {{"HOME", "/home/ann"}}, "/home/ann/.local/share/wordrunner"},
        {"xdg", {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}}, "/data/wordrunner"},
        {"empty xdg", {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}}, "/home/ann/.local/share/wordrunner"},
        {"relative xdg", {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}}, "/home/ann/.local/share/wordrunner"},
        {"override", {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"WORDRUNNER_DATA_DIR", "/saves"}}, "/saves"},
        {"empty override", {{"HOME", "/home/ann"}, {"WORDRUNNER_DATA_DIR", ""}}, "/home/ann/.local/share/wordrunner"},
    };
    for (const auto& c : cases) {
        // Stands in for the process environment, giving null for an unset name and an empty string
        // for one set to nothing, so both situations can be tested. The returned pointers stay
        // valid because the cases outlive the call.
        auto lookup = [&](const char* n) -> const char* {
            auto it = c.env.find(n);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(PreferenceStore::defaultDataDir(lookup), fs::path(c.expected)) << c.name;
    }
}

} // namespace
} // namespace wr
