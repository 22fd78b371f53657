/*
 * Polls a JSON file on the scheduler's thread and holds its values as text for readers on any
 * thread. The first subscription starts a chain of fetches, each scheduling the next. A fetch
 * compares what it read with the read before; on a change it parses the text, replaces the map
 * under the mutex and then posts the subscriber calls to the main thread, so a callback finds the
 * new values in place.
 */
#include "platform/services/RemoteConfigFile.h"

#include <nlohmann/json.hpp>

#include "platform/file/RegularFile.h"

#include "platform/services/ServiceScheduler.h"

namespace wr {

namespace {

// The file's text; nothing when it is missing or cannot be read, with `problem` set unless it is
// merely missing (a FIFO, a folder or an unreadable file in its place is said once).
std::optional<std::string> readText(const std::filesystem::path& file, std::string& problem) {
    FileText read = RegularFile::read(file);
    problem = read.ok() || read.problem == "not found" ? "" : read.problem;
    if (!read.ok()) return std::nullopt;
    return std::move(read.text);
}

} // namespace

RemoteConfigFile::RemoteConfigFile(std::filesystem::path file, double fetchSeconds, double pollSeconds,
                                   ServiceScheduler& scheduler, MainThreadPost toMainThread, ErrorSink errors)
    : file_(std::move(file)), fetchSeconds_(fetchSeconds), pollSeconds_(pollSeconds), scheduler_(scheduler),
      toMainThread_(std::move(toMainThread)), errors_(std::move(errors)) {}

void RemoteConfigFile::subscribe(std::function<void()> onUpdated) {
    if (!onUpdated) return;
    subscribers_.push_back(std::move(onUpdated));
    // Later subscribers share the chain already running; starting another for each would multiply
    // the polling.
    if (subscribers_.size() == 1) scheduler_.after(fetchSeconds_, [this] { fetch(); });
}

std::optional<std::string> RemoteConfigFile::value(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool RemoteConfigFile::parse(const std::string& text, std::map<std::string, std::string, std::less<>>& values,
                             std::string& error, std::vector<std::string>& badKeys) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    if (!j.is_object()) {
        error = "must hold one JSON object of keys and values";
        return false;
    }
    values.clear();
    for (const auto& [key, v] : j.items()) {
        // Whole numbers and fractions both become text: 4 gives "4" and 4.5 gives "4.5". Booleans,
        // null, arrays and nested objects end up in `badKeys`.
        if (v.is_string()) values[key] = v.get<std::string>();
        else if (v.is_number_integer()) values[key] = std::to_string(v.get<long long>());
        else if (v.is_number()) values[key] = v.dump();
        else badKeys.push_back(key);
    }
    return true;
}

// On the service thread.
void RemoteConfigFile::fetch() {
    std::string problem;
    const std::optional<std::string> text = readText(file_, problem);
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        // The first fetch counts as a change even when the file is missing, so subscribers are
        // still called once. The state is recorded before parsing, so a broken text is reported
        // once and not again at every poll.
        changed = !fetched_ || text != lastText_ || problem != lastProblem_;
        fetched_ = true;
        lastText_ = text;
        lastProblem_ = problem;
    }
    if (changed && !problem.empty())
        errors_("remote configuration " + file_.string() + " " + problem + "; it holds no values until it can be read");
    if (changed) {
        std::map<std::string, std::string, std::less<>> values;
        std::string error;
        std::vector<std::string> badKeys;
        // With no text, parsing is skipped and the empty map replaces the old values; a text that
        // fails to parse leaves them as they were.
        if (text && !parse(*text, values, error, badKeys)) {
            errors_("remote configuration " + file_.string() + ": " + error + "; the remote values are unchanged");
        } else {
            {
                std::lock_guard lock(mutex_);
                for (const std::string& key : badKeys) {
                    errors_("remote configuration " + file_.string() + ": \"" + key +
                            "\" must be a text or a number; it keeps its old value");
                    // parse() left this key out of `values`, so the insert takes effect. A key
                    // that had no earlier value stays absent.
                    if (auto old = values_.find(key); old != values_.end()) values.insert(*old);
                }
                values_ = std::move(values);
            }
            toMainThread_([this] { notify(); });
        }
    }
    scheduler_.after(pollSeconds_, [this] { fetch(); });
}

void RemoteConfigFile::notify() {
    // Walks a copy, because a callback may call subscribe() and reallocate the vector.
    const auto subscribers = subscribers_;
    for (const auto& s : subscribers) s();
}

} // namespace wr
