#pragma once
// Remote configuration from a local file that behaves like a remote source: a JSON object of
// keys and values ({"InterDelay": "45", "MinWordLength": 4}; a number stands for its text),
// fetched on the service thread `fetchSeconds` after the first subscription and looked at again
// every `pollSeconds`. Each time the values are fetched (the first time, and whenever the file's
// text changed) every subscriber is called on the main thread, through the main-thread queue.
//
// Bad input: a file that is not a JSON object is reported through the error sink and changes
// nothing (no call); a value that is not a text or a number is reported, naming its key, and that
// key keeps its old value. A missing file holds no values (every read gives its default), and
// so does a path that is not a regular file or cannot be read, which is reported once.
//
// Thread-safe: value() from any thread; subscribe() and the calls on the main thread.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/MainThreadPost.h"

namespace wr {

class ServiceScheduler;

class RemoteConfigFile {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    RemoteConfigFile(std::filesystem::path file, double fetchSeconds, double pollSeconds, ServiceScheduler& scheduler,
                     MainThreadPost toMainThread, ErrorSink errors);

    void subscribe(std::function<void()> onUpdated);
    std::optional<std::string> value(std::string_view key) const;
    const std::filesystem::path& file() const { return file_; }

    // The values of a JSON text; false with `error` when it is not a JSON object. The keys of
    // values of a wrong kind are left out of `values` and listed in `badKeys`.
    static bool parse(const std::string& text, std::map<std::string, std::string, std::less<>>& values,
                      std::string& error, std::vector<std::string>& badKeys);

private:
    void fetch();
    void notify();

    std::filesystem::path file_;
    double fetchSeconds_;
    double pollSeconds_;
    ServiceScheduler& scheduler_;
    MainThreadPost toMainThread_;
    ErrorSink errors_;

    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> values_;
    bool fetched_ = false;
    std::optional<std::string> lastText_;  // the text fetched last; nothing: the file was missing
    std::string lastProblem_;              // why the file could not be read the last time
    std::vector<std::function<void()>> subscribers_;  // main thread only
};

} // namespace wr
