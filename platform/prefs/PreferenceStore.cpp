#include "platform/prefs/PreferenceStore.h"

#include "platform/file/DamagedStore.h"
#include "platform/log/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace wr {
namespace fs = std::filesystem;

namespace {

bool isPresent(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The WAL and shared-memory files beside the store's file. A connection that only reads leaves
// those it made, the shared-memory file with the main file's own permissions: a read-only one
// would keep the store read-only for SQLite even once the file may be written again.
class SideFiles {
public:
    explicit SideFiles(const fs::path& file)
        : wal_(file.string() + "-wal"), shm_(file.string() + "-shm"), hadWal_(isPresent(wal_)), hadShm_(isPresent(shm_)) {}
    // Removes what was not there before, and an empty WAL only (a WAL with content holds saved values).
    void removeThoseMadeSince() const {
        std::error_code ec;
        if (!hadWal_ && fs::file_size(wal_, ec) == 0 && !ec) fs::remove(wal_, ec);
        if (!hadShm_ && !isPresent(wal_)) fs::remove(shm_, ec);
    }

private:
    fs::path wal_, shm_;
    bool hadWal_, hadShm_;
};

PrefsValue valueOf(bool isInt, long long i, double f) {
    return isInt ? PrefsValue{PrefsValue::Kind::Int, i, 0} : PrefsValue{PrefsValue::Kind::Float, 0, f};
}

} // namespace

PreferenceStore::PreferenceStore(fs::path file, Log* log, Sync sync) : file_(std::move(file)), log_(log), sync_(sync) {
    open();
}

PreferenceStore::~PreferenceStore() {
    if (mode_ == Mode::Holding) saveHeld();
    db_.close();
}

std::string PreferenceStore::where() const { return "preference store " + file_.string(); }

void PreferenceStore::open() {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        keepInMemory(where() + ": cannot create the folder " + file_.parent_path().string() + ": " + ec.message() +
                     "; preferences are kept in memory for this run only");
        return;
    }
    std::string why;
    if (openForWriting(why)) {
        readValues();
        return;
    }
    if (mode_ == Mode::MemoryOnly) return;  // a damaged file that could not be moved aside
    if (!isPresent(file_)) {  // nothing saved yet: the values are known, the file is made later
        hold(why);
        return;
    }
    // Trouble: the file stays; its values are read if they can be.
    std::string readProblem;
    if (!readInTrouble(readProblem)) {
        keepInMemory(where() + ": the saved progress cannot be read (" + readProblem +
                     "); the file is left as it is, and this run's progress is kept in memory only");
        return;
    }
    hold(why);
}

// Reads the values of a file that cannot be opened the usual way, by whichever access still
// works: a connection of its own (a full disk), read-only (a read-only file), or the file as it
// stands when its WAL is empty (a read-only folder). The exclusive connection stays open, to save
// through once there is space again.
bool PreferenceStore::readInTrouble(std::string& problem) {
    using Access = PrefsDatabase::Access;
    std::error_code ec;
    const bool walEmpty = fs::file_size(file_.string() + "-wal", ec) == 0 || ec;
    const SideFiles before(file_);
    for (Access access : {Access::Exclusive, Access::ReadOnly, Access::Frozen}) {
        if (access == Access::Frozen && !walEmpty) continue;
        PrefsDatabase::Result r = db_.open(file_, access, sync_ == Sync::Full);
        std::vector<PrefsRow> rows;
        if (r.ok()) r = db_.readAll(rows);
        if (r.ok()) apply(rows, false);
        else problem = r.why;
        if (!r.ok() || access != Access::Exclusive) {
            db_.close(true);
            before.removeThoseMadeSince();
        }
        if (r.ok()) return true;
    }
    return false;
}

// Opens the file for reading and writing, moving a damaged one aside first. False with `why`
// when the file is in trouble (or damaged and cannot be moved: then the store keeps to memory).
bool PreferenceStore::openForWriting(std::string& why) {
    const bool existed = isPresent(file_);
    PrefsDatabase::Result r = db_.open(file_, PrefsDatabase::Access::ReadWrite, sync_ == Sync::Full);
    // A database we cannot use as ours is damage too; a file we only just made cannot be damaged.
    if (r.fault == PrefsDatabase::Fault::Refused) r.fault = PrefsDatabase::Fault::Damage;
    if (r.fault == PrefsDatabase::Fault::Damage && !existed) r.fault = PrefsDatabase::Fault::Trouble;
    if (r.fault == PrefsDatabase::Fault::Damage) {
        std::string moveProblem;
        const fs::path moved = DamagedStore::moveAside(file_, moveProblem);
        if (moved.empty()) {
            keepInMemory(where() + ": " + r.why + "; " + moveProblem + "; preferences are kept in memory for this run only");
            return false;
        }
        reportError(where() + ": " + r.why + "; moved it aside as " + moved.string() +
                    " and starting with empty preferences");
        r = db_.open(file_, PrefsDatabase::Access::ReadWrite, sync_ == Sync::Full);
    }
    why = r.why;
    return r.ok();
}

void PreferenceStore::readValues() {
    std::vector<PrefsRow> rows;
    const PrefsDatabase::Result r = db_.readAll(rows);
    if (!r.ok()) {
        db_.close(true);
        keepInMemory(where() + ": the saved progress cannot be read (" + r.why +
                     "); the file is left as it is, and this run's progress is kept in memory only");
        return;
    }
    apply(rows, false);
}

void PreferenceStore::hold(const std::string& why) {
    mode_ = Mode::Holding;
    trouble_ = why;
    lastAttempt_ = Clock::now();
    reportError(where() + ": progress cannot be saved (" + why +
                "); it is kept in memory and saved as soon as the file can be written");
}

void PreferenceStore::keepInMemory(const std::string& why) {
    mode_ = Mode::MemoryOnly;
    trouble_ = why;
    reportError(why);
}

bool PreferenceStore::flush() {
    if (mode_ != Mode::Holding) return mode_ == Mode::Saving;
    return saveHeld();
}

// Writes every held change in one transaction, opening the file for writing again if need be.
bool PreferenceStore::saveHeld() {
    lastAttempt_ = Clock::now();
    if (!db_.writable()) {
        const PrefsDatabase::Result r = db_.open(file_, PrefsDatabase::Access::ReadWrite, sync_ == Sync::Full);
        if (!r.ok()) {
            trouble_ = r.why;
            db_.close(true);
            return false;
        }
    }
    std::vector<PrefsRow> rows;
    for (const auto& key : held_) rows.push_back({key, values_.at(key)});
    std::string why;
    bool refused = false;
    if (!write(rows, false, why, refused)) {
        trouble_ = why;
        return false;
    }
    held_.clear();
    mode_ = Mode::Saving;
    trouble_.clear();
    if (log_) log_->info(where() + ": progress is saved again");
    return true;
}

bool PreferenceStore::write(const std::vector<PrefsRow>& rows, bool lighterSync, std::string& why, bool& refused) {
    if (watcher_.saving) {
        std::vector<Entry> entries;
        for (const auto& row : rows)
            entries.push_back({row.key, row.value.kind == PrefsValue::Kind::Int,
                               row.value.kind == PrefsValue::Kind::Int ? static_cast<double>(row.value.i) : row.value.f});
        watcher_.saving(entries);
    }
    const PrefsDatabase::Result r = db_.write(rows, lighterSync);
    if (watcher_.saved) watcher_.saved(r.ok());
    why = r.why;
    refused = r.fault == PrefsDatabase::Fault::Refused;
    return r.ok();
}

void PreferenceStore::apply(const std::vector<PrefsRow>& rows, bool held) {
    for (const auto& row : rows) {
        values_.insert_or_assign(row.key, row.value);
        if (held) held_.insert(row.key);
    }
}

const PrefsValue* PreferenceStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::getInt(std::string_view key, int def) const {
    const PrefsValue* v = find(key);
    if (!v || v->kind != PrefsValue::Kind::Int || v->i < INT_MIN || v->i > INT_MAX) return def;
    return static_cast<int>(v->i);
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
    const PrefsValue* v = find(key);
    if (v && v->kind == PrefsValue::Kind::Int) return static_cast<float>(v->i);
    if (v && v->kind == PrefsValue::Kind::Float) return static_cast<float>(v->f);
    return def;
}

bool PreferenceStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void PreferenceStore::setInt(std::string_view key, int v) { commit(Batch().setInt(key, v)); }

void PreferenceStore::setFloat(std::string_view key, float v) {
    if (std::isnan(v)) {
        reportError("preference store: refused to save NaN under \"" + std::string(key) + "\"");
        return;
    }
    commit(Batch().setFloat(key, v));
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
    for (const Batch::Write& w : batch.writes_)
        if (!w.isInt && std::isnan(w.f)) {
            reportError("preference store: refused to save NaN under \"" + w.key + "\"; nothing of its transaction was saved");
            return false;
        }
    std::vector<PrefsRow> rows;
    rows.reserve(batch.writes_.size());
    for (const Batch::Write& w : batch.writes_) rows.push_back({w.key, valueOf(w.isInt, w.i, w.f)});
    if (mode_ == Mode::MemoryOnly) {
        apply(rows, false);
        return true;
    }
    if (mode_ == Mode::Holding) {
        apply(rows, true);
        if (std::chrono::duration<double>(Clock::now() - lastAttempt_).count() >= kRetrySeconds) saveHeld();
        return true;
    }
    std::string why;
    bool refused = false;
    if (write(rows, sync == Sync::Normal, why, refused)) {
        apply(rows, false);
        return true;
    }
    if (refused) {
        reportError(where() + " " + why + "; nothing of its transaction was saved");
        return false;
    }
    apply(rows, true);
    hold(why);
    return true;
}

std::vector<PreferenceStore::Entry> PreferenceStore::all() const {
    std::vector<Entry> out;
    for (const auto& [key, v] : values_) {
        if (v.kind == PrefsValue::Kind::Int) out.push_back({key, true, static_cast<double>(v.i)});
        else if (v.kind == PrefsValue::Kind::Float) out.push_back({key, false, v.f});
    }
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
