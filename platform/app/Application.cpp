/*
 * Opens web and store addresses for the game and tells listeners when the window gains or loses
 * focus. openUrl checks the address, swaps a store address for the web page if one is set, checks
 * that result too, and passes it to the launcher, which is spawnOpener unless another was given.
 * Errors go to the log, or to stderr without one.
 */
#include "platform/app/Application.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

// POSIX leaves this declaration to the program; the opener is started with this environment.
extern char** environ;

namespace wr {
namespace {

constexpr const char* kOpener = "xdg-open";
constexpr std::string_view kStoreScheme = "market://";
constexpr std::string_view kAllowedSchemes[] = {"http://", "https://", kStoreScheme};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

bool printableAscii(std::string_view text) {
    // Bytes from 0x80 up fail whether char is signed (negative) or unsigned (above 0x7f).
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// The address as it can be shown in a log line: unprintable bytes as \xNN.
std::string shown(std::string_view url) {
    std::string out;
    for (char c : url) {
        if (c >= ' ' && c < 0x7f) {
            out += c;
        } else {
            char buf[8];
            // Without the cast a negative char would be widened with its sign and 0xE9 would print
            // as FFFFFFE9.
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
            out += buf;
        }
    }
    return out;
}

} // namespace

Application::Application(Log* log, Launcher launcher) : log_(log) { setLauncher(std::move(launcher)); }

void Application::setLauncher(Launcher launcher) {
    launcher_ = std::move(launcher);
    // Capturing this is sound because the class can't be copied, so the object stays where it is.
    if (!launcher_) launcher_ = [this](const std::string& url) { return spawnOpener(url); };
}

bool Application::isAllowedUrl(std::string_view url) {
    if (!printableAscii(url)) return false;
    return std::any_of(std::begin(kAllowedSchemes), std::end(kAllowedSchemes), [&](std::string_view scheme) {
        return url.size() > scheme.size() && startsWithNoCase(url, scheme);
    });
}

bool Application::openUrl(std::string_view url) {
    if (!isAllowedUrl(url)) {
        error("openUrl: refused \"" + shown(url) +
              "\": only http://, https:// and market:// addresses without spaces or control characters are opened");
        return false;
    }
    if (!storeWebPage_.empty() && startsWithNoCase(url, kStoreScheme)) {
        const std::string page = storeWebPage_ + std::string(url.substr(kStoreScheme.size()));
        if (!isAllowedUrl(page) || startsWithNoCase(page, kStoreScheme)) {
            error("openUrl: the store's web page \"" + shown(page) + "\" is not an http:// or https:// address");
            return false;
        }
        return launcher_(page);
    }
    return launcher_(std::string(url));
}

// Runs xdg-open with the address as its one argument, no shell in between; its output is dropped
// and a detached thread collects its exit so that no zombie is left.
bool Application::spawnOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // argv needs writable strings, hence the copies.
    std::string program = kOpener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number itself, which is why rc, not errno, is compared and printed below.
    const int rc = posix_spawnp(&pid, kOpener, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc == ENOENT) {
        if (!openerMissingSaid_)
            error("openUrl: links cannot be opened: there is no " + std::string(kOpener) +
                  " on this system (install xdg-utils); \"" + url + "\" was not opened and the game goes on");
        openerMissingSaid_ = true;
        return false;
    }
    if (rc != 0) {
        error("openUrl: cannot start " + std::string(kOpener) + " for \"" + url + "\": " + std::strerror(rc));
        return false;
    }
    // waitpid blocks until the opener exits, so it gets its own thread. The exit status is
    // dropped: true means started, not that a page appeared.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

void Application::setDisplayRefreshRate(int hz) {
    if (hz > 0) displayRefreshRate_ = hz;
}

void Application::notifyFocus(bool inForeground) {
    if (inForeground == inForeground_) return;
    // Set before the calls so that a listener asking inForeground() gets the new value.
    inForeground_ = inForeground;
    // Listeners may add or remove others while running, which would break a loop over the vector
    // itself. Looking each id up again skips the removed ones, and added ones aren't in this list.
    std::vector<int> ids;
    for (const auto& [id, listener] : focusListeners_) ids.push_back(id);
    for (int id : ids) {
        auto it = std::find_if(focusListeners_.begin(), focusListeners_.end(), [&](const auto& l) { return l.first == id; });
        if (it == focusListeners_.end()) continue;
        FocusListener listener = it->second; // the list may change while it runs
        listener(inForeground);
    }
}

int Application::addFocusListener(FocusListener listener) {
    // Ids only count up, so an id held by a running notification can't come to mean a newer
    // listener.
    const int id = nextListenerId_++;
    focusListeners_.emplace_back(id, std::move(listener));
    return id;
}

void Application::removeFocusListener(int id) {
    std::erase_if(focusListeners_, [&](const auto& l) { return l.first == id; });
}

void Application::error(const std::string& text) const {
    if (log_)
        log_->engineError(text);
    else
        std::fprintf(stderr, "error: %s\n", text.c_str());
}

} // namespace wr
