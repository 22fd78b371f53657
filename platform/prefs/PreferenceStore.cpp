#include "platform/prefs/PreferenceStore.h"

#include "platform/log/Log.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace wr {
namespace fs = std::filesystem;

namespace {

// Long enough to ride out another process's short write, short enough not to hang start-up.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectOne = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs ORDER BY key";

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

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    return fs::path(p.string() + std::string(suffix));
}

bool isPresent(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The first finding of a quick check report, which may list a hundred lines under a heading.
std::string firstFinding(const std::string& report) {
    std::size_t begin = 0;
    while (report.compare(begin, 3, "***") == 0 && report.find('\n', begin) != std::string::npos)
        begin = report.find('\n', begin) + 1;
    const auto end = report.find('\n', begin);
    return end == std::string::npos ? report.substr(begin) : report.substr(begin, end - begin) + " ...";
}

void bindKey(sqlite3_stmt* st, std::string_view key) {
    // An empty view may carry a null data pointer, which SQLite would store as NULL.
    static constexpr char kEmpty[] = "";
    sqlite3_bind_text(st, 1, key.empty() ? kEmpty : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

} // namespace

PreferenceStore::PreferenceStore(fs::path file, Log* log, Sync sync) : file_(std::move(file)), log_(log), sync_(sync) {
    open(sync);
}

PreferenceStore::~PreferenceStore() { close(); }

void PreferenceStore::open(Sync sync) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        reportError("preference store " + file_.string() + ": cannot create the folder " +
                    file_.parent_path().string() + ": " + ec.message() +
                    "; preferences are kept in memory for this run only");
        openInMemory();
        return;
    }
    std::string why;
    OpenResult r = openFile(sync, why);
    if (r == OpenResult::Damaged) {
        close();
        fs::path movedTo;
        if (moveAside(movedTo)) {
            reportError(why + "; moved it aside as " + movedTo.string() + " and starting with empty preferences");
            r = openFile(sync, why);
        } else {
            r = OpenResult::Failed;
            why += "; it could not be moved aside";
        }
    }
    if (r != OpenResult::Ok) {
        close();
        reportError(why + "; preferences are kept in memory for this run only");
        openInMemory();
        return;
    }
    persistent_ = true;
}

PreferenceStore::OpenResult PreferenceStore::openFile(Sync sync, std::string& why) {
    const bool existed = isPresent(file_);
    const std::string where = "preference store " + file_.string();
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        keepFilesOnClose(true); // until the file is known to be sound, closing must not touch it
        if (sqlite3_db_readonly(db_, "main") == 1) {
            why = where + ": the file is not writable";
            return OpenResult::Damaged;
        }
        const std::string mode = firstText(db_, "PRAGMA journal_mode=WAL", rc);
        if (rc == SQLITE_OK) {
            // A file system without shared memory keeps the old journal; each write is still atomic.
            if (mode != "wal") reportError(where + ": WAL journal unavailable, using \"" + mode + "\"");
            const std::string check = firstText(db_, "PRAGMA quick_check", rc);
            if (rc == SQLITE_OK && check != "ok") {
                why = where + ": the file is damaged (quick check: " + firstFinding(check) + ")";
                return OpenResult::Damaged;
            }
        }
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db_, sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                              nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && !prepareStatements()) rc = sqlite3_errcode(db_);
        if (rc == SQLITE_OK) {
            keepFilesOnClose(false);
            return OpenResult::Ok;
        }
    }
    why = where + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // Someone else holding the file, or no memory, says nothing about the file itself; a file that
    // did not exist before cannot be damaged.
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM || !existed)
        return OpenResult::Failed;
    return OpenResult::Damaged;
}

// SQLite folds the WAL into the file and deletes the WAL and shared-memory files when the last
// connection closes; on a damaged file that would change or lose what we are about to move aside.
void PreferenceStore::keepFilesOnClose(bool keep) {
    int on = keep ? 1 : 0;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on, nullptr);
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
}

void PreferenceStore::openInMemory() {
    if (sqlite3_open(":memory:", &db_) == SQLITE_OK &&
        sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK && prepareStatements())
        return;
    reportError("preference store: cannot even keep preferences in memory; every read gives its default");
    close();
}

bool PreferenceStore::prepareStatements() {
    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    return sqlite3_prepare_v3(db_, kSelectOne, -1, flags, &get_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, kUpsert, -1, flags, &set_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, kSelectAll, -1, flags, &all_, nullptr) == SQLITE_OK;
}

void PreferenceStore::close() {
    for (sqlite3_stmt** st : {&get_, &set_, &all_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PreferenceStore::moveAside(fs::path& movedTo) {
    const std::string base = file_.string() + ".corrupt-" + timeStamp();
    movedTo = base;
    for (int n = 2; isPresent(movedTo) || isPresent(withSuffix(movedTo, "-wal")); ++n)
        movedTo = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file_, movedTo, ec);
    if (ec) return false;
    // Named so that opening the moved file with SQLite finds its own journal beside it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = withSuffix(file_, suffix);
        if (!isPresent(side)) continue;
        fs::rename(side, withSuffix(movedTo, suffix), ec);
        if (ec) {
            reportError("preference store: cannot move " + side.string() + " aside: " + ec.message());
            return false;
        }
    }
    return true;
}

int PreferenceStore::getInt(std::string_view key, int def) const {
    const Stored s = read(key);
    if (s.kind != Kind::Int || s.i < INT_MIN || s.i > INT_MAX) return def;
    return static_cast<int>(s.i);
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
    const Stored s = read(key);
    if (s.kind == Kind::Int) return static_cast<float>(s.i);
    if (s.kind == Kind::Float) return static_cast<float>(s.f);
    return def;
}

bool PreferenceStore::hasKey(std::string_view key) const { return read(key).kind != Kind::Absent; }

void PreferenceStore::setInt(std::string_view key, int v) { write(key, v, 0, true); }

void PreferenceStore::setFloat(std::string_view key, float v) {
    if (std::isnan(v)) {
        reportError("preference store: refused to save NaN under \"" + std::string(key) + "\"");
        return;
    }
    write(key, 0, v, false);
}

PreferenceStore::Stored PreferenceStore::read(std::string_view key) const {
    Stored s;
    if (!get_) return s;
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
    bindKey(get_, key);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(get_, 0)) {
        case SQLITE_INTEGER:
            s = {Kind::Int, sqlite3_column_int64(get_, 0), 0};
            break;
        case SQLITE_FLOAT:
            s = {Kind::Float, 0, sqlite3_column_double(get_, 0)};
            break;
        default:
            s.kind = Kind::Other;
        }
    } else if (rc != SQLITE_DONE) {
        reportError("preference store " + file_.string() + ": cannot read \"" + std::string(key) +
                    "\": " + sqlite3_errmsg(db_));
    }
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) cache_.insert_or_assign(std::string(key), s);
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return s;
}

PreferenceStore::Batch& PreferenceStore::Batch::setInt(std::string_view key, int v) {
    writes_.push_back({std::string(key), true, v, 0});
    return *this;
}

PreferenceStore::Batch& PreferenceStore::Batch::setFloat(std::string_view key, float v) {
    writes_.push_back({std::string(key), false, 0, v});
    return *this;
}

void PreferenceStore::setInts(std::initializer_list<std::pair<std::string_view, int>> values, Sync sync) {
    Batch batch;
    for (const auto& [key, value] : values) batch.setInt(key, value);
    commit(batch, sync);
}

bool PreferenceStore::transaction(const std::function<void(Batch&)>& fill) {
    Batch batch;
    fill(batch);
    return commit(batch);
}

bool PreferenceStore::commit(const Batch& batch, Sync sync) {
    if (!set_) return false;
    for (const Batch::Write& w : batch.writes_)
        if (!w.isInt && std::isnan(w.f)) {
            reportError("preference store: refused to save NaN under \"" + w.key + "\"; nothing of its transaction was saved");
            return false;
        }
    // A lighter sync for this transaction only; the next synced commit syncs it as well.
    struct LighterSync {
        sqlite3* db;
        bool on;
        LighterSync(sqlite3* d, bool lighter) : db(d), on(lighter) {
            if (on) sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
        ~LighterSync() {
            if (on) sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        }
    } lighter(db_, sync == Sync::Normal && sync_ == Sync::Full);
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        reportError("preference store " + file_.string() + ": cannot begin a transaction: " + sqlite3_errmsg(db_));
        return false;
    }
    bool ok = true;
    for (const Batch::Write& w : batch.writes_) ok = ok && write(w.key, w.i, w.f, w.isInt);
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (ok) reportError("preference store " + file_.string() + ": cannot commit: " + sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    for (const Batch::Write& w : batch.writes_) cache_.erase(w.key);  // the next reads ask the file
    return false;
}

bool PreferenceStore::write(std::string_view key, long long i, double f, bool isInt) {
    if (!set_) return false;
    bindKey(set_, key);
    if (isInt)
        sqlite3_bind_int64(set_, 2, i);
    else
        sqlite3_bind_double(set_, 2, f);
    const bool done = sqlite3_step(set_) == SQLITE_DONE;
    if (done) {
        cache_.insert_or_assign(std::string(key), isInt ? Stored{Kind::Int, i, 0} : Stored{Kind::Float, 0, f});
    } else {
        reportError("preference store " + file_.string() + ": cannot save \"" + std::string(key) +
                    "\": " + sqlite3_errmsg(db_));
        cache_.erase(std::string(key));  // the next read asks the file
    }
    sqlite3_reset(set_);
    sqlite3_clear_bindings(set_);
    return done;
}

std::vector<PreferenceStore::Entry> PreferenceStore::all() const {
    std::vector<Entry> out;
    if (!all_) return out;
    while (sqlite3_step(all_) == SQLITE_ROW) {
        const int type = sqlite3_column_type(all_, 1);
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) continue;
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_blob(all_, 0));
        out.push_back({std::string(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(all_, 0))),
                       type == SQLITE_INTEGER, sqlite3_column_double(all_, 1)});
    }
    sqlite3_reset(all_);
    return out;
}

void PreferenceStore::reportError(const std::string& what) const {
    if (log_)
        log_->engineError(what);
    else
        std::fprintf(stderr, "error: %s\n", what.c_str());
}

fs::path PreferenceStore::defaultDataDir() { return defaultDataDir([](const char* name) { return std::getenv(name); }); }

fs::path PreferenceStore::defaultDataDir(const std::function<const char*(const char*)>& getenv) {
    auto set = [&](const char* name) -> const char* {
        const char* v = getenv(name);
        return v && *v ? v : nullptr;
    };
    if (const char* dir = set("WORDRUNNER_DATA_DIR")) return dir;
    if (const char* xdg = set("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "wordrunner";
    fs::path home;
    if (const char* h = set("HOME")) {
        home = h;
    } else {
        passwd pw{};
        passwd* found = nullptr;
        char buf[4096];
        if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) home = found->pw_dir;
    }
    if (home.empty()) {
        std::error_code ec;
        home = fs::current_path(ec);
    }
    return home / ".local" / "share" / "wordrunner";
}

} // namespace wr
