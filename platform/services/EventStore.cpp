/*
 * Queues reports from any thread and writes them to SQLite from one writer thread. append() only
 * touches the queue under mutex_; writerLoop() swaps the whole queue out and writes it as one
 * transaction without holding the lock. db_, insert_ and launch_ are set by that thread before
 * opened_ turns true and stay unchanged until the destructor has joined it, so other threads may
 * read them after waitOpened(). A null db_ means that every report is dropped.
 */
#include "platform/services/EventStore.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/file/DamagedStore.h"

namespace wr {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS reports(sequence INTEGER PRIMARY KEY, time INTEGER NOT NULL, "
    "launch INTEGER NOT NULL, service TEXT NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL, "
    "parameters TEXT NOT NULL)";
// Leaves out sequence: as the INTEGER PRIMARY KEY it is the row id, which SQLite assigns itself.
constexpr const char* kInsert =
    "INSERT INTO reports(time, launch, service, kind, name, parameters) VALUES(?1, ?2, ?3, ?4, ?5, ?6)";
// Launch 0 switches the filter off, which works because stored launches start at 1.
constexpr const char* kSelectAll =
    "SELECT sequence, time, launch, service, kind, name, parameters FROM reports WHERE ?1 = 0 OR launch = ?1 "
    "ORDER BY sequence";
constexpr int kBusyTimeoutMs = 2000;

// Does not follow links, so a dangling link counts as present; a status that cannot be read counts
// as absent.
bool isPresent(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The first column of the first row, as text.
std::string firstText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    std::string text;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            if (auto p = sqlite3_column_text(st, 0)) text = reinterpret_cast<const char*>(p);
        // A statement without rows is a success with empty text, so callers need to test rc only
        // against SQLITE_OK.
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return text;
}

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
// = 11, which is SQLITE_CORRUPT.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLITE_STATIC makes SQLite keep the pointer without a copy, so the text must stay alive and
// unchanged until the binding is cleared or replaced.
void bindText(sqlite3_stmt* st, int index, const std::string& text) {
    sqlite3_bind_text(st, index, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* st, int column) {
    auto p = sqlite3_column_text(st, column);
    return p ? reinterpret_cast<const char*>(p) : "";
}

} // namespace

EventStore::EventStore(fs::path file, ErrorSink errors) : file_(std::move(file)), errors_(std::move(errors)) {
    // Started in the body, when every member the thread uses has been constructed.
    writer_ = std::thread([this] { writerLoop(); });
}

EventStore::~EventStore() {
    {
        // Set under the lock, so the change cannot fall between the writer's test of the flag and
        // its going to sleep, where the wake-up would be lost.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The join comes before close(), since the writer uses the connection until its last batch is
    // done.
    writer_.join();
    close();
}

void EventStore::report(const std::string& text) const {
    if (errors_) errors_(text);
}

// Runs on the writer thread. Each way out that gives up leaves db_ null, which later makes
// writerLoop() drop batches without a second message.
void EventStore::open() {
    const std::string where = "analytics store " + file_.string();
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        report(where + ": cannot create the folder (" + ec.message() + "); reports are dropped");
        return;
    }
    std::string why;
    Opened result = openFile(why);
    if (result == Opened::Damaged) {
        // The connection is closed before its file is renamed.
        close();
        std::string moveProblem;
        const fs::path movedTo = DamagedStore::moveAside(file_, moveProblem);
        if (movedTo.empty()) {
            report(where + ": " + why + ", and it cannot be moved aside; reports are dropped");
            return;
        }
        report(where + ": " + why + "; moved it aside as " + movedTo.string() + " and started a fresh store");
        // One retry only: the path is now free, so whatever still fails here is trouble with the
        // place and not with old content.
        result = openFile(why);
    }
    if (result != Opened::Ok) {
        close();
        report(where + ": " + why + "; reports are dropped");
    }
}

EventStore::Opened EventStore::openFile(std::string& why) {
    // Looked up before the open, which would create the file. Only a file that was there before
    // can be reported as damaged and moved aside.
    const bool existed = isPresent(file_);
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](int code) {
        // SQLite usually hands out a connection even when opening fails, and it holds the more
        // exact message; without one, only the code's general text is left.
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return existed && isDamage(code) ? Opened::Damaged : Opened::Trouble;
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite may open a write-protected file read-only despite the READWRITE flag, so this is
    // asked explicitly and not left to the first insert.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        return Opened::Trouble;
    }
    // The open itself does not read the content, so a file that is no database is first noticed
    // here.
    firstText(db_, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return failed(rc);
    if (existed) {
        const std::string check = firstText(db_, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return failed(rc);
        if (check != "ok") {
            // The check can return several lines; the first is enough for the message.
            why = "the file is damaged (quick check: " + check.substr(0, check.find('\n')) + ")";
            return Opened::Damaged;
        }
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    const std::string last = firstText(db_, "SELECT COALESCE(MAX(launch), 0) FROM reports", rc);
    if (rc != SQLITE_OK) return failed(rc);
    // Prepared after the table is created, because preparing fails while the table does not exist.
    rc = sqlite3_prepare_v3(db_, kInsert, -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // A highest stored launch of 4 makes this one 5; an empty table gives 0 and so 1. A launch
    // that wrote no row leaves its number to the next.
    launch_ = std::stoll(last.empty() ? "0" : last) + 1;
    return Opened::Ok;
}

void EventStore::close() {
    // The statement goes before its connection. Both calls accept null, so close() may follow a
    // failed open or an earlier close().
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
    launch_ = 0;
}

void EventStore::append(Report r) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(r));
        ++appended_;
    }
    // Signalled after the lock is released, so the woken writer does not block on it at once.
    wake_.notify_one();
}

void EventStore::waitOpened() const {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return opened_; });
}

bool EventStore::isOpen() const {
    waitOpened();
    return db_ != nullptr;
}

long long EventStore::launch() const {
    waitOpened();
    return launch_;
}

void EventStore::flush() {
    std::unique_lock lock(mutex_);
    // With 10 appended and 7 handled it waits for 10; reports added meanwhile do not move the
    // target. Dropped reports count as handled, so a failing store does not hold the caller
    // forever.
    const std::uint64_t target = appended_;
    done_.wait(lock, [&] { return opened_ && handled_ >= target; });
}

std::uint64_t EventStore::written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

std::uint64_t EventStore::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

// Opening (with its quick check of a file that may have grown large) happens here too, so it
// never delays the game's start.
void EventStore::writerLoop() {
    open();
    std::vector<Report> batch;
    std::unique_lock lock(mutex_);
    opened_ = true;
    done_.notify_all();
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop; what is still queued is taken first.
        if (queue_.empty()) break;  // stopping, and everything is written
        // batch is empty here, so the swap empties the queue without copying reports, and append()
        // can go on during the slow write.
        batch.swap(queue_);
        lock.unlock();
        std::string why;
        const bool ok = db_ && writeBatch(batch, why);
        lock.lock();
        if (ok) {
            written_ += batch.size();
        } else {
            dropped_ += batch.size();
            // A null db_ was already reported by open(). failing_ is never cleared, so write
            // trouble is told once per store.
            if (db_ && !failing_) {
                failing_ = true;
                // The sink runs without the lock, so it may call append() or the counters. It must
                // not call flush(), which would wait for this very thread to finish the batch.
                lock.unlock();
                report("analytics store " + file_.string() + ": cannot write (" + why +
                       "); the reports it cannot write are dropped");
                lock.lock();
            }
        }
        handled_ += batch.size();
        batch.clear();
        done_.notify_all();
    }
}

bool EventStore::writeBatch(const std::vector<Report>& batch, std::string& why) {
    // IMMEDIATE takes the write lock at the start, so a busy database shows up here, after the
    // timeout, and not halfway through the batch.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; rc == SQLITE_OK && i < batch.size(); ++i) {
        const Report& r = batch[i];
        sqlite3_bind_int64(insert_, 1, r.timeMs);
        sqlite3_bind_int64(insert_, 2, launch_);
        bindText(insert_, 3, r.service);
        bindText(insert_, 4, r.kind);
        bindText(insert_, 5, r.name);
        bindText(insert_, 6, r.parameters);
        rc = sqlite3_step(insert_);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        // The statement must be reset before new values can be bound, and clearing drops the
        // pointers into the batch. rc still holds the step's result, so a failure ends the loop.
        sqlite3_reset(insert_);
        sqlite3_clear_bindings(insert_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    // Read before the rollback, which would replace the connection's message.
    why = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

std::vector<StoredReport> EventStore::read(const fs::path& file, std::string& error, long long launch) {
    std::vector<StoredReport> rows;
    // A read-only open does not create the file and would report an absent one as an error.
    if (!isPresent(file)) return rows;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        rc = sqlite3_prepare_v2(db, kSelectAll, -1, &st, nullptr);
        if (rc == SQLITE_OK) sqlite3_bind_int64(st, 1, launch);
    }
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) break;
        StoredReport r;
        r.sequence = sqlite3_column_int64(st, 0);
        r.timeMs = sqlite3_column_int64(st, 1);
        r.launch = sqlite3_column_int64(st, 2);
        r.service = columnText(st, 3);
        r.kind = columnText(st, 4);
        r.name = columnText(st, 5);
        r.parameters = columnText(st, 6);
        rows.push_back(std::move(r));
    }
    // Only SQLITE_DONE means that all rows were seen. On any other end the rows collected so far
    // are cleared, so a partial list is not returned.
    if (rc != SQLITE_DONE) {
        error = "analytics store " + file.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        rows.clear();
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return rows;
}

} // namespace wr
