#pragma once
// The player's saved progress: integers and floats by key, kept in one SQLite file.
//
// Durability. The file runs in WAL journal mode and every set is one autocommit transaction, so
// when a set returns the new value is in the file (or its WAL) and no key is ever left half-written.
// The default is synchronous=FULL: the WAL is synced at every commit, so a write also survives a power
// cut. We measured one write (bench/PrefsBench.cpp) at 0.14-0.16 ms on average with FULL (median
// 0.13 ms; about one write in ten took 0.2-0.3 ms) against 0.02 ms with NORMAL; the goal is at most
// 0.2 ms, because the game writes while it plays (every coin of the reward animation, every slider
// move), and FULL meets it. Sync::Normal is the choice for a slow disk: in WAL mode it skips the sync,
// and a committed write is then in the OS page cache when the call returns, which survives the
// process crashing or being killed (SIGKILL) but not a power cut or an OS crash.
// Either way, about once per thousand writes SQLite folds the WAL back into the file, which costs
// a few milliseconds (up to ~12 ms measured with NORMAL, ~4 ms with FULL).
//
// Types. A key holds the type of its last write. An int read as a float gives the int converted
// (exact up to 2^24). A float read as an int gives the default: truncating a volume of 0.5 to 0 would
// silently change saved data, so a float is not an int. A value of any other kind (text in a
// hand-edited file) reads as the default for both, though hasKey() sees it.
//
// Damage. A file that cannot be opened as a database or fails SQLite's quick check is moved aside as
// "<file>.corrupt-YYYYMMDD-HHMMSS" (with its -wal and -shm, renamed so that SQLite finds them beside the
// moved file), an error is logged, and the store starts empty. If even a fresh file cannot be made, the
// store keeps its values in memory for this run and says so in the log.
//
// Transactions. commit(Batch) saves several values in one transaction: when it returns true all of
// them are durable, and a crash or a kill at any moment leaves either every old value or every new
// one (a purchase lowers the balance and marks the character owned together, or does neither).
//
// Reads. After a key's first read or write its value is kept in memory, so reads cost no file
// access; the file is not read again while the store is open, so nothing else should write it then.
//
// Main thread only: one store object is not safe to use from two threads at once.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <utility>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wr {

class Log;

class PreferenceStore {
public:
    enum class Sync { Full, Normal };

    struct Entry {
        std::string key;
        bool isInt = true;
        double value = 0; // exact for both kinds
    };

    explicit PreferenceStore(std::filesystem::path file, Log* log = nullptr, Sync sync = Sync::Full);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Writes gathered to be saved together by commit(); a later write of a key in the same batch
    // replaces the earlier one.
    class Batch {
    public:
        Batch& setInt(std::string_view key, int v);
        Batch& setFloat(std::string_view key, float v);
        bool empty() const { return writes_.empty(); }

    private:
        friend class PreferenceStore;
        struct Write {
            std::string key;
            bool isInt = true;
            long long i = 0;
            double f = 0;
        };
        std::vector<Write> writes_;
    };

    int getInt(std::string_view key, int def) const;
    void setInt(std::string_view key, int v);
    // Several integers in one transaction: after a crash either all of them have their new
    // value or none has (moving coins from one key to another never loses or doubles them).
    // Sync::Normal skips the disk sync for this one transaction (still atomic, and kept when the
    // process is killed, but a power cut may take it back to the state before it): for frequent
    // moves whose earlier state is itself safe to resume from.
    void setInts(std::initializer_list<std::pair<std::string_view, int>> values, Sync sync = Sync::Full);
    // Every write of the batch in one transaction, or none of them: true when all are saved. A
    // batch holding a NaN is refused whole, with an error, before anything is written; when the
    // file refuses a write the transaction is rolled back and the old values stay.
    bool commit(const Batch& batch, Sync sync = Sync::Full);
    // Fills a batch and commits it: prefs.transaction([&](auto& b) { b.setInt(...).setInt(...); }).
    bool transaction(const std::function<void(Batch&)>& fill);
    float getFloat(std::string_view key, float def) const;
    // NaN cannot be stored (SQLite turns it into NULL): it is refused with an error, the old value stays.
    void setFloat(std::string_view key, float v);
    bool hasKey(std::string_view key) const;
    // Every entry, sorted by key.
    std::vector<Entry> all() const;

    const std::filesystem::path& file() const { return file_; }
    // False when the store fell back to memory because no file could be used.
    bool persistent() const { return persistent_; }

    // $WORDRUNNER_DATA_DIR if set, else $XDG_DATA_HOME/wordrunner (only an absolute path counts, as
    // the XDG rules say), else $HOME/.local/share/wordrunner.
    static std::filesystem::path defaultDataDir();
    // The same with the environment given by a lookup, for tests; the lookup returns null when unset.
    static std::filesystem::path defaultDataDir(const std::function<const char*(const char*)>& getenv);
    static constexpr const char* kFileName = "prefs.db";

private:
    enum class Kind { Absent, Int, Float, Other };
    struct Stored {
        Kind kind = Kind::Absent;
        long long i = 0;
        double f = 0;
    };
    enum class OpenResult { Ok, Damaged, Failed };

    void open(Sync sync);
    OpenResult openFile(Sync sync, std::string& why);
    void keepFilesOnClose(bool keep);
    void openInMemory();
    bool prepareStatements();
    void close();
    bool moveAside(std::filesystem::path& movedTo);
    bool write(std::string_view key, long long i, double f, bool isInt);
    Stored read(std::string_view key) const;
    void reportError(const std::string& what) const;

    std::filesystem::path file_;
    Log* log_ = nullptr;
    bool persistent_ = false;
    Sync sync_ = Sync::Full;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    // What the file holds for each key read or written so far. The game reads some keys every
    // frame, and each read through SQLite takes and drops a shared lock on the file (system calls).
    mutable std::map<std::string, Stored, std::less<>> cache_;
};

} // namespace wr
