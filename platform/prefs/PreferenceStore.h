#pragma once
// The player's saved progress: integers and floats by key, kept in one SQLite file.
//
// Durability. The file runs in WAL journal mode and every set is one transaction, so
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
// Damage and trouble. Only a file that is not a database or is malformed (SQLite's quick check) is
// damage: it is moved aside as "<file>.corrupt-YYYYMMDD-HHMMSS" (with its -wal and -shm, renamed so
// that SQLite finds them beside the moved file), an error is logged, and the store starts empty.
// Everything else is trouble and the file stays where it is, untouched: a full disk, a read-only
// file or folder, permission denied, an I/O error, another process holding the file.
//  - When the file's values can be read (if need be through a read-only connection), the store
//    starts from them, keeps every later change in memory, says once in the log that progress
//    cannot be saved and why, and tries to save what it holds again on later writes (at most once
//    every kRetrySeconds) and on flush(): once the file can be written again every change made
//    meanwhile is saved in one transaction and the log says so.
//  - When the file cannot even be read, the store starts empty, never writes the file (its
//    saved progress must not be overwritten by a run that could not see it), and says so.
// If no file can be made at all (the folder cannot be created), values are kept in memory for
// this run only, and the log says so.
//
// Transactions. commit(Batch) saves several values in one transaction: when it returns true they
// are taken, and a crash or a kill at any moment leaves either every old value or every new one in
// the file (a purchase lowers the balance and marks the character owned together, or does neither).
// Taken means saved, or, in trouble, held in memory and saved later in one transaction with
// everything else held; saved() tells which.
//
// Reads. Every entry of the file is read once, when the store opens; reads are answered from
// memory, so they cost no file access, and the file is not read again while the store is open, so
// nothing else should write it then.
//
// Main thread only: one store object is not safe to use from two threads at once.
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsDatabase.h"

namespace wr {

class Log;

class PreferenceStore {
public:
    enum class Sync { Full, Normal };
    // At most one attempt to save held changes this often, on writes (flush() tries at once).
    static constexpr double kRetrySeconds = 2.0;

    struct Entry {
        std::string key;
        bool isInt = true;
        double value = 0; // exact for both kinds
    };

    explicit PreferenceStore(std::filesystem::path file, Log* log = nullptr, Sync sync = Sync::Full);
    // Tries a last time to save what is held.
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
    // Every write of the batch in one transaction, or none of them: true when they are taken
    // (above). A batch holding a NaN is refused whole, with an error, before anything is written;
    // when the file itself refuses the transaction (a trigger, a constraint) it is rolled back and
    // the old values stay.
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
    bool persistent() const { return mode_ != Mode::MemoryOnly; }
    // True when every value written so far is in the file.
    bool saved() const { return mode_ == Mode::Saving; }
    // Why progress cannot be saved now; "" while it can.
    const std::string& trouble() const { return trouble_; }
    // Tries now to save the changes held in memory; true when nothing is held any more.
    bool flush();

    // Told of each transaction the file is asked to take: its entries before it begins, then
    // whether it committed. For a record kept outside the process (the kill test's).
    struct SaveWatcher {
        std::function<void(const std::vector<Entry>&)> saving;
        std::function<void(bool committed)> saved;
    };
    void watchSaves(SaveWatcher watcher) { watcher_ = std::move(watcher); }

    // $WORDRUNNER_DATA_DIR if set, else $XDG_DATA_HOME/wordrunner (only an absolute path counts, as
    // the XDG rules say), else $HOME/.local/share/wordrunner.
    static std::filesystem::path defaultDataDir();
    // The same with the environment given by a lookup, for tests; the lookup returns null when unset.
    static std::filesystem::path defaultDataDir(const std::function<const char*(const char*)>& getenv);
    static constexpr const char* kFileName = "prefs.db";

private:
    enum class Mode {
        Saving,      // every write goes to the file
        Holding,     // the file's values are known; changes wait in memory and are saved later
        MemoryOnly,  // nothing is written to any file in this run
    };
    using Clock = std::chrono::steady_clock;

    void open();
    bool openForWriting(std::string& why);
    bool readInTrouble(std::string& problem);
    void readValues();
    void hold(const std::string& why);
    void keepInMemory(const std::string& why);
    bool saveHeld();
    bool write(const std::vector<PrefsRow>& rows, bool lighterSync, std::string& why, bool& refused);
    void apply(const std::vector<PrefsRow>& rows, bool held);
    const PrefsValue* find(std::string_view key) const;
    void reportError(const std::string& what) const;
    std::string where() const;

    std::filesystem::path file_;
    Log* log_ = nullptr;
    Sync sync_ = Sync::Full;
    Mode mode_ = Mode::Saving;
    std::string trouble_;
    Clock::time_point lastAttempt_{};
    PrefsDatabase db_;
    // Every entry as the game sees it; `held_` names those not yet in the file.
    std::map<std::string, PrefsValue, std::less<>> values_;
    std::set<std::string, std::less<>> held_;
    SaveWatcher watcher_;
};

} // namespace wr
