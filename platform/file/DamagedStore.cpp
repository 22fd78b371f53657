/*
 * Renames a damaged store and its side files to a free name built from the local time. The main
 * file goes first and its journals follow under the new name, since SQLite looks for them by the
 * store's name plus a suffix. A store without journals is normal, so a missing one is passed over.
 */
#include "platform/file/DamagedStore.h"

#include <ctime>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace wr {

namespace {

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) { return fs::path(p.string() + std::string(suffix)); }

bool isPresent(const fs::path& p) {
    // The link itself is examined, not its target, so a dangling link still counts as a taken
    // name.
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

} // namespace

fs::path DamagedStore::moveAside(const fs::path& file, std::string& why) {
    const std::string base = file.string() + ".corrupt-" + timeStamp();
    fs::path movedTo = base;
    for (int n = 2; isPresent(movedTo) || isPresent(withSuffix(movedTo, "-wal")); ++n)
        movedTo = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, movedTo, ec);
    if (ec) {
        why = "it could not be moved aside: " + ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = withSuffix(file, suffix);
        if (!isPresent(side)) continue;
        fs::rename(side, withSuffix(movedTo, suffix), ec);
        if (ec) {
            why = "its journal " + side.string() + " could not be moved aside: " + ec.message();
            return {};
        }
    }
    return movedTo;
}

} // namespace wr
