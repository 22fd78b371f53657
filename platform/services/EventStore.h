#pragma once
// The local event store: every report the local analytics and attribution services receive, one
// row each, in one SQLite file in the player's data folder ("analytics.db").
//
// A row: sequence (the order of arrival, over every launch), time (UTC, milliseconds since
// 1970), launch (1 for the first launch that wrote to this file, then one more per launch),
// service, kind, name and the parameters as a JSON text.
//
// Cost on the caller's thread: append() takes a lock and moves the report into a queue. A writer
// thread of the store's own opens the file (so a large store never delays the start) and then
// takes whatever has queued and writes it as one transaction, so the rows of a batch are all
// there or none is. WAL journal with synchronous=NORMAL: a kill of the
// process never damages the file and loses at most the reports not yet written (the last few
// milliseconds); a power cut may lose the last batches too, never the file.
//
// Damage and trouble. A file that is not a database, or fails SQLite's quick check, is moved
// aside as "<file>.corrupt-YYYYMMDD-HHMMSS" (with its -wal and -shm) and a fresh store is started.
// A store that cannot be written (a read-only data folder or file, a full disk, an I/O error)
// drops the reports it cannot write and says so once through the error sink (the first time only;
// it keeps trying with the reports that follow); the game goes on either way.
//
// Thread-safe: every call from any thread. The error sink is called from the writer thread.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wr {

struct Report {
    long long timeMs = 0;
    std::string service;
    std::string kind;
    std::string name;
    std::string parameters = "{}";  // a JSON object
};

struct StoredReport : Report {
    long long sequence = 0;
    long long launch = 0;
};

class EventStore {
public:
    using ErrorSink = std::function<void(const std::string&)>;
    static constexpr const char* kFileName = "analytics.db";

    EventStore(std::filesystem::path file, ErrorSink errors);
    // Writes what is queued, then closes.
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    void append(Report report);
    // Returns once the file is open and every report appended before the call is written (or dropped).
    void flush();

    const std::filesystem::path& file() const { return file_; }
    // This launch's number; 0 when the store could not be opened (every report is dropped).
    // Both wait for the writer thread to have opened the file.
    long long launch() const;
    bool isOpen() const;
    // Reports written since the store was opened, and those dropped for want of a writable store.
    std::uint64_t written() const;
    std::uint64_t dropped() const;

    // Every row of a store file in sequence order, or only those of one launch (nothing and a
    // reason in `error` when it cannot be read; an absent file has no rows and no error). Opens its
    // own read-only connection.
    static std::vector<StoredReport> read(const std::filesystem::path& file, std::string& error, long long launch = 0);

private:
    enum class Opened { Ok, Damaged, Trouble };
    void open();
    Opened openFile(std::string& why);
    void close();
    void writerLoop();
    bool writeBatch(const std::vector<Report>& batch, std::string& why);
    void report(const std::string& text) const;
    void waitOpened() const;

    std::filesystem::path file_;
    ErrorSink errors_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    long long launch_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable done_;
    std::vector<Report> queue_;
    std::uint64_t appended_ = 0;
    std::uint64_t handled_ = 0;  // written or dropped
    std::uint64_t written_ = 0;
    std::uint64_t dropped_ = 0;
    bool failing_ = false;       // a batch could not be written (the error was told)
    bool stopping_ = false;
    bool opened_ = false;        // the writer thread has opened the file (or given up)
    std::thread writer_;
};

} // namespace wr
