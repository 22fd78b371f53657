/*
 * Records preference transactions through two callbacks that watch registers with the store. Both
 * build one JSON line and pass it to writeLine, which uses the raw descriptor, so no text waits in
 * a buffer of this process. Lines are dropped while no file is open, so open comes first.
 */
#include "app/SaveJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/prefs/PreferenceStore.h"

namespace wr {

SaveJournal::~SaveJournal() {
    if (fd_ >= 0) ::close(fd_);
}

bool SaveJournal::open(const std::filesystem::path& file, std::string& error) {
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) error = "--save-journal: " + file.string() + " cannot be written: " + std::strerror(errno);
    return fd_ >= 0;
}

void SaveJournal::watch(PreferenceStore& prefs) {
    PreferenceStore::SaveWatcher watcher;
    watcher.saving = [this](const std::vector<PreferenceStore::Entry>& entries) {
        nlohmann::json values = nlohmann::json::object();
        for (const auto& e : entries) {
            // Keeps whole numbers whole in the file: 31, not 31.0.
            if (e.isInt) values[e.key] = static_cast<long long>(e.value);
            else values[e.key] = e.value;
        }
        // Invalid UTF-8 in a key is replaced, where the default handler would throw in the middle
        // of a save.
        writeLine(nlohmann::json{{"saving", values}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    };
    watcher.saved = [this](bool committed) { writeLine(committed ? R"({"saved": true})" : R"({"saved": false})"); };
    prefs.watchSaves(std::move(watcher));
}

void SaveJournal::writeLine(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    // write may take only part of the text, so the loop resumes at done. An interrupted call is
    // retried; another failure drops the rest of the line.
    while (fd_ >= 0 && done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

} // namespace wr
