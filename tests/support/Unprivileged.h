#pragma once
// Runs part of a test as an ordinary user, for what root never sees: a file it may not read or
// write, a folder it may not enter. Root ignores file permissions, so when the tests run as root
// the part runs in a child process that has dropped to the user and group 65534 (nobody); an
// ordinary user runs it in a child process as itself. The part returns its findings as text.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace wr::test {

constexpr uid_t kUnprivilegedId = 65534;

inline bool runningAsRoot() { return geteuid() == 0; }

// Lets the unprivileged user own `path` and everything under it (when the tests run as root).
inline void handToUnprivileged(const std::filesystem::path& path) {
    if (!runningAsRoot()) return;
    std::error_code ec;
    (void)lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId);
    if (std::filesystem::is_directory(path, ec))
        for (const auto& e : std::filesystem::recursive_directory_iterator(path, ec))
            (void)lchown(e.path().c_str(), kUnprivilegedId, kUnprivilegedId);
}

// What `part` returned, run as an ordinary user; or why it did not return.
inline std::string asUnprivileged(const std::function<std::string()>& part) {
    int fds[2];
    if (pipe(fds) != 0) return "(no pipe)";
    const pid_t pid = fork();
    if (pid < 0) return "(no fork)";
    if (pid == 0) {
        close(fds[0]);
        if (runningAsRoot() && (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 ||
                                setuid(kUnprivilegedId) != 0))
            _exit(3);
        const std::string found = part();
        std::size_t done = 0;
        while (done < found.size()) {
            const ssize_t n = write(fds[1], found.data() + done, found.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string found;
    char chunk[4096];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) found.append(chunk, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return "(could not drop to user 65534)";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "(the unprivileged part died: status " + std::to_string(status) + ")";
    return found;
}

} // namespace wr::test
