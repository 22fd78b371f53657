#pragma once
// Reading a whole file that comes from outside the program (content, settings, scripts). A path
// is read only when it is a regular file: a FIFO in its place is never opened for a blocking
// read, so it cannot hang the game, and a directory, a device or a socket is refused. The
// problem says what the path really is, in words that follow the path in a message:
//   "Levels/Level3.json: is a FIFO (named pipe), not a file"
// Files larger than kMaxBytes are refused unread.
#include <cstddef>
#include <filesystem>
#include <string>

namespace wr {

struct FileText {
    std::string text;
    std::string problem;  // empty when the file was read
    bool ok() const { return problem.empty(); }
};

class RegularFile {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

    // The whole file, or the problem: "not found", "is a directory, not a file", "is a FIFO
    // (named pipe), not a file", "may not be read (permission denied)", "is a symlink loop", ...
    static FileText read(const std::filesystem::path& file, std::size_t maxBytes = kMaxBytes);
    // What stands at the path when it is not a regular file the game may read, "" when it is
    // one (the same words as read()). For files read by a library that takes a path.
    static std::string problem(const std::filesystem::path& file);
};

} // namespace wr
