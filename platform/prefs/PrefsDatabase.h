#pragma once
// The preference file through SQLite, for PreferenceStore (platform/prefs only): opening it for
// reading and writing or only for reading, reading every entry, writing entries in one
// transaction, moving a damaged file aside, and what a failure says about the file:
//   Damage   the file is not a database or is malformed (it can be moved aside);
//   Trouble  the file is sound but cannot be used now: a full disk, a read-only file or folder,
//            permission denied, an I/O error, another process holding it;
//   Refused  the file took nothing of the transaction for a reason of its own (a trigger, a
//            constraint); the values it holds are unchanged.
// Keys are always bound as parameters. Main thread only, like the store.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wr {

struct PrefsValue {
    enum class Kind { Absent, Int, Float, Other };  // Other: text or a blob in a hand-edited file
    Kind kind = Kind::Absent;
    long long i = 0;
    double f = 0;
};

struct PrefsRow {
    std::string key;
    PrefsValue value;
};

class PrefsDatabase {
public:
    enum class Access {
        ReadWrite,  // shared: the file, its WAL and its shared-memory index; creates a missing file
        Exclusive,  // an existing file, locked for this connection alone, its WAL index in this
                    // process's memory: readable when the shared-memory file cannot be grown (a
                    // full disk), and writable again once there is space
        ReadOnly,   // an existing file, only to read it
        Frozen,     // an existing file read as it stands, its WAL ignored: exact only when the WAL
                    // is empty, for a folder where not even the shared-memory file can be made
    };
    enum class Fault { None, Damage, Trouble, Refused };
    struct Result {
        Fault fault = Fault::None;
        std::string why;  // for a message after the file's name
        bool ok() const { return fault == Fault::None; }
    };

    PrefsDatabase() = default;
    ~PrefsDatabase() { close(); }
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // ReadWrite and Exclusive put the file in WAL mode with the given sync (full: every commit is
    // synced). Every access checks that the file is sound (SQLite's quick check). On a failure
    // nothing is left open.
    Result open(const std::filesystem::path& file, Access access, bool fullSync);
    bool isOpen() const { return db_ != nullptr; }
    bool writable() const { return set_ != nullptr; }
    // Closes the connection; `keepFiles` leaves the file and its journal exactly as they are
    // (no checkpoint, no deletion of the WAL), for a file about to be moved aside.
    void close(bool keepFiles = false);

    // Every entry of the file, in key order.
    Result readAll(std::vector<PrefsRow>& rows);
    // The rows in one transaction: all of them or none. `lighterSync` skips the disk sync of
    // this one transaction when the connection syncs fully (still atomic and kept by a killed
    // process, but a power cut may take it back).
    Result write(const std::vector<PrefsRow>& rows, bool lighterSync);

private:
    Result failure(int rc, std::string_view doing) const;
    Result prepare(bool forWriting);
    void keepFilesOnClose(bool keep);
    static int runOnce(sqlite3_stmt* statement);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    bool fullSync_ = true;
};

} // namespace wr
