#include "platform/file/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wr {

namespace {

// Words for a file type that is not a regular file.
std::string notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO (named pipe), not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    return "is not a regular file";
}

// Words for the error of opening the path.
std::string openProblem(const std::filesystem::path& file, int error) {
    switch (error) {
    case ENOENT: {
        struct stat link {};
        if (lstat(file.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return "is a link to a missing file";
        return "not found";
    }
    case ELOOP: return "is a symlink loop";
    case EACCES:
    case EPERM: return "may not be read (permission denied)";
    case ENOTDIR: return "not found (a part of its path is a file, not a folder)";
    case ENAMETOOLONG: return "has a name too long for the file system";
    default: {
        // A socket, say, cannot be opened at all (ENXIO): say what it is.
        struct stat info {};
        if (stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return notAFile(info.st_mode);
        return std::string("cannot be opened: ") + std::strerror(error);
    }
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Opens without blocking (a FIFO would wait for a writer) and checks what was opened; the
// problem is set when it is not a regular file.
int openRegular(const std::filesystem::path& file, struct stat& info, std::string& problem) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        problem = openProblem(file, errno);
        return -1;
    }
    if (fstat(fd, &info) != 0) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = notAFile(info.st_mode);
    }
    if (!problem.empty()) {
        ::close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);  // reads of a regular file wait for the disk
    return fd;
}

} // namespace

FileText RegularFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    FileText out;
    struct stat info {};
    Descriptor fd(openRegular(file, info, out.problem));
    if (fd.get() < 0) return out;
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > maxBytes) {
        out.problem = "is too large (" + std::to_string(size) + " bytes; at most " + std::to_string(maxBytes) + ")";
        return out;
    }
    out.text.reserve(size);
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            out.problem = std::string("cannot be read: ") + std::strerror(errno);
            out.text.clear();
            return out;
        }
        if (out.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            out.problem = "is too large (more than " + std::to_string(maxBytes) + " bytes)";
            out.text.clear();
            return out;
        }
        out.text.append(chunk, static_cast<std::size_t>(n));
    }
    return out;
}

std::string RegularFile::problem(const std::filesystem::path& file) {
    struct stat info {};
    std::string problem;
    Descriptor fd(openRegular(file, info, problem));
    return problem;
}

} // namespace wr
