#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <system_error>
#include <utility>

namespace wr {
namespace fs = std::filesystem;

namespace {

// Long enough to ride out another process's short write, short enough not to hang start-up.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kHasTable = "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs ORDER BY key";
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";

// The first column of the first row of a statement, as text; rc gets the step's result.
std::string firstText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    std::string text;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            if (auto p = sqlite3_column_text(st, 0)) text = reinterpret_cast<const char*>(p);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return text;
}

// The first finding of a quick check report, which may list a hundred lines under a heading.
std::string firstFinding(const std::string& report) {
    std::size_t begin = 0;
    while (report.compare(begin, 3, "***") == 0 && report.find('\n', begin) != std::string::npos)
        begin = report.find('\n', begin) + 1;
    const auto end = report.find('\n', begin);
    return end == std::string::npos ? report.substr(begin) : report.substr(begin, end - begin) + " ...";
}

PrefsDatabase::Fault faultOf(int rc) {
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return PrefsDatabase::Fault::Damage;
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS: return PrefsDatabase::Fault::Trouble;
    default: return PrefsDatabase::Fault::Refused;
    }
}

void bindKey(sqlite3_stmt* st, std::string_view key) {
    // An empty view may carry a null data pointer, which SQLite would store as NULL.
    static constexpr char kEmpty[] = "";
    sqlite3_bind_text(st, 1, key.empty() ? kEmpty : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}


// A path as the path of a "file:" URI: every byte but letters, digits and "/-._~" escaped.
std::string uriPath(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A lighter sync for one transaction only; the next synced commit syncs it as well.
class LighterSync {
public:
    LighterSync(sqlite3* db, bool on) : db_(db), on_(on) {
        if (on_) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    ~LighterSync() {
        if (on_) sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    LighterSync(const LighterSync&) = delete;
    LighterSync& operator=(const LighterSync&) = delete;

private:
    sqlite3* db_;
    bool on_;
};

} // namespace

PrefsDatabase::Result PrefsDatabase::failure(int rc, std::string_view doing) const {
    Result r;
    r.fault = faultOf(rc);
    if (r.fault == Fault::None) r.fault = Fault::Refused;
    r.why = std::string(doing) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // "disk I/O error" says little; the system's own error says which (no space left on device).
    if (const int error = db_ ? sqlite3_system_errno(db_) : 0; error != 0 && r.fault == Fault::Trouble)
        r.why += std::string(" (") + std::strerror(error) + ")";
    return r;
}

PrefsDatabase::Result PrefsDatabase::open(const fs::path& file, Access access, bool fullSync) {
    close();
    fullSync_ = fullSync;
    const bool forWriting = access == Access::ReadWrite || access == Access::Exclusive;
    int rc = SQLITE_OK;
    switch (access) {
    case Access::ReadWrite:
        rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        break;
    case Access::Exclusive: rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr); break;
    case Access::ReadOnly: rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); break;
    case Access::Frozen:
        rc = sqlite3_open_v2(("file:" + uriPath(file) + "?immutable=1").c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        break;
    }
    if (rc != SQLITE_OK) {
        Result r = failure(rc, "cannot be opened");
        close(true);
        return r;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    keepFilesOnClose(true);  // until the file is known to be sound, closing must not touch it
    Result r;
    // Set before the first access, this keeps the WAL index off the shared-memory file.
    if (access == Access::Exclusive) rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        r = failure(rc, "cannot be locked");
    } else if (forWriting && sqlite3_db_readonly(db_, "main") == 1) {
        r = {Fault::Trouble, "the file is read-only"};
    } else if (forWriting) {
        firstText(db_, "PRAGMA journal_mode=WAL", rc);  // where shared memory is missing the old journal stays
        if (rc != SQLITE_OK) r = failure(rc, "cannot be opened for writing");
    }
    if (r.ok()) {
        const std::string check = firstText(db_, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) r = failure(rc, "cannot be read");
        else if (check != "ok") r = {Fault::Damage, "the file is damaged (quick check: " + firstFinding(check) + ")"};
    }
    if (r.ok()) r = prepare(forWriting);
    if (!r.ok()) {
        close(true);
        return r;
    }
    keepFilesOnClose(!forWriting);
    return r;
}

PrefsDatabase::Result PrefsDatabase::prepare(bool forWriting) {
    int rc = SQLITE_OK;
    if (forWriting) {
        rc = sqlite3_exec(db_, fullSync_ ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        // Prepared once: a purchase is one transaction, and cheap.
        for (auto [sql, statement] : {std::pair{kUpsert, &set_}, std::pair{kBegin, &begin_}, std::pair{kCommit, &commit_}})
            if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    } else if (firstText(db_, kHasTable, rc) == "0" && rc == SQLITE_OK) {
        return {};  // a file that has never held a value
    }
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kSelectAll, -1, SQLITE_PREPARE_PERSISTENT, &all_, nullptr);
    if (rc != SQLITE_OK) return failure(rc, forWriting ? "cannot be prepared for writing" : "cannot be read");
    return {};
}

// SQLite folds the WAL into the file and deletes the WAL and shared-memory files when the last
// connection closes; on a damaged file that would change or lose what we are about to move aside.
void PrefsDatabase::keepFilesOnClose(bool keep) {
    int on = keep ? 1 : 0;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on, nullptr);
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
}

void PrefsDatabase::close(bool keepFiles) {
    if (db_ && keepFiles) keepFilesOnClose(true);
    for (sqlite3_stmt** st : {&all_, &set_, &begin_, &commit_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

PrefsDatabase::Result PrefsDatabase::readAll(std::vector<PrefsRow>& rows) {
    rows.clear();
    if (!all_) return {};
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
        PrefsRow row;
        const auto* k = static_cast<const char*>(sqlite3_column_blob(all_, 0));
        row.key.assign(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(all_, 0)));
        switch (sqlite3_column_type(all_, 1)) {
        case SQLITE_INTEGER: row.value = {PrefsValue::Kind::Int, sqlite3_column_int64(all_, 1), 0}; break;
        case SQLITE_FLOAT: row.value = {PrefsValue::Kind::Float, 0, sqlite3_column_double(all_, 1)}; break;
        default: row.value.kind = PrefsValue::Kind::Other;
        }
        rows.push_back(std::move(row));
    }
    Result r = rc == SQLITE_DONE ? Result{} : failure(rc, "cannot be read");
    sqlite3_reset(all_);
    return r;
}

PrefsDatabase::Result PrefsDatabase::write(const std::vector<PrefsRow>& rows, bool lighterSync) {
    if (!set_) return {Fault::Trouble, "the file is not open for writing"};
    LighterSync lighter(db_, lighterSync && fullSync_);
    int rc = runOnce(begin_);
    if (rc != SQLITE_OK) return failure(rc, "cannot begin a transaction");
    for (const PrefsRow& row : rows) {
        bindKey(set_, row.key);
        if (row.value.kind == PrefsValue::Kind::Int) sqlite3_bind_int64(set_, 2, row.value.i);
        else sqlite3_bind_double(set_, 2, row.value.f);
        rc = sqlite3_step(set_);
        sqlite3_reset(set_);
        sqlite3_clear_bindings(set_);
        if (rc != SQLITE_DONE) break;
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = runOnce(commit_);
    if (rc == SQLITE_OK) return {};
    Result r = failure(rc, "cannot save");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return r;
}

// Steps a statement without results (BEGIN, COMMIT) and makes it ready for the next time.
int PrefsDatabase::runOnce(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace wr
