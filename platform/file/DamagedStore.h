#pragma once
// Moving a damaged SQLite store out of the way, so that a fresh one can start and the old one is
// kept intact for whoever wants to look at it.
#include <filesystem>
#include <string>

namespace wr {

class DamagedStore {
public:
    // Moves `file` aside as "<file>.corrupt-YYYYMMDD-HHMMSS" ("-2", "-3"... when that is taken),
    // with its -wal and -shm named so that SQLite finds them beside the moved file. Returns where
    // it went, or an empty path with `why` ("it could not be moved aside: ...").
    static std::filesystem::path moveAside(const std::filesystem::path& file, std::string& why);
};

} // namespace wr
