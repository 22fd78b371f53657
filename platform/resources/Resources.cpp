/*
 * Turns content names into paths below the assets root and loads text and templates from them.
 * pathIn first checks a name as text, then follows links to see where the path leads; scenePath,
 * loadText and loadTemplate get their paths through it. A loaded template is shared from
 * templates_ with later calls for the same name, while loading_ holds the names still being
 * loaded. Refused names and failed reads are logged here and come back as an empty result.
 */
#include "platform/resources/Resources.h"

#include "platform/file/RegularFile.h"
#include "platform/io/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/Object.h"

namespace wr {

namespace fs = std::filesystem;

Resources::Resources(fs::path assetsRoot, const ComponentRegistry& registry, Log& log)
    : root_(std::move(assetsRoot)), registry_(registry), log_(log) {}

bool Resources::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == ':') return false;
    std::size_t start = 0;
    // The <= lets a trailing slash show up as an empty last part: for "Levels/" start reaches 7,
    // the size, and the name is refused. "Levels/Level3" ends with start at 14, past its size of
    // 13.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

namespace {

// Why the path to a resource cannot be followed, in words that follow its name.
std::string pathProblem(const std::error_code& ec) {
    if (ec == std::errc::too_many_symbolic_link_levels) return "its path is a symlink loop";
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return "a folder on its path may not be entered (permission denied)";
    if (ec == std::errc::not_a_directory) return "a part of its path is a file, not a folder";
    return "its path cannot be followed: " + ec.message();
}

// Whether anything stands at the path (a file, a folder, a FIFO, a link, even a broken one). When
// that cannot be told, reading the path says why.
bool present(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found || ec;
}

} // namespace

std::optional<fs::path> Resources::pathIn(std::string_view folder, std::string_view name,
                                          std::string_view extension) const {
    const std::string shownName = "\"" + std::string(name) + "\"";
    if (!isSafeName(name)) {
        log_.engineError("refused resource name " + shownName + ": it must stay inside Assets/" + std::string(folder));
        return std::nullopt;
    }
    const fs::path base = root_ / folder;
    fs::path p = base / (std::string(name) + std::string(extension));
    // Links inside the folder must not lead out of it either.
    std::error_code ec;
    // The base is resolved too, since with a link above it the two paths would not compare.
    // weakly_canonical accepts a missing tail, so a file that does not exist is no error here.
    const fs::path realBase = fs::weakly_canonical(base, ec);
    if (ec) {
        log_.engineError("resource " + shownName + " cannot be opened: Assets/" + std::string(folder) + ": " +
                         pathProblem(ec));
        return std::nullopt;
    }
    const fs::path real = fs::weakly_canonical(p, ec);
    if (ec) {
        log_.engineError("resource " + shownName + " cannot be opened: " + pathProblem(ec));
        return std::nullopt;
    }
    // Compared part by part, not as a text prefix: from Resources to Resources2/x.json the
    // relative path is ../Resources2/x.json, which is refused. An empty result means that no
    // relative path exists.
    auto rel = real.lexically_relative(realBase);
    if (rel.empty() || *rel.begin() == "..") {
        log_.engineError("refused resource name " + shownName + ": it leads out of Assets/" + std::string(folder));
        return std::nullopt;
    }
    return p;
}

std::optional<fs::path> Resources::scenePath(std::string_view name) const {
    auto p = pathIn("Scenes", name, ".json");
    if (p && !present(*p)) {
        log_.engineError("scene \"" + std::string(name) + "\" not found: " + p->string());
        return std::nullopt;
    }
    return p;
}

std::optional<std::string> Resources::loadText(std::string_view name) {
    for (const char* ext : {".json", ".txt"}) {
        auto p = resourcePath(name, ext);
        // pathIn has already logged the reason, so the search ends without a second line.
        if (!p) return std::nullopt;
        if (!present(*p)) continue;
        FileText read = RegularFile::read(*p);
        if (!read.ok()) {
            log_.engineError("resource \"" + std::string(name) + "\": " + p->string() + " " + read.problem);
            return std::nullopt;
        }
        return std::move(read.text);
    }
    log_.engineError("resource \"" + std::string(name) + "\" not found in " + (root_ / "Resources").string());
    return std::nullopt;
}

std::shared_ptr<Object> Resources::loadTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    auto p = resourcePath(name, ".json");
    if (!p) return nullptr;
    if (!present(*p)) {
        log_.engineError("template \"" + std::string(name) + "\" not found: " + p->string());
        return nullptr;
    }
    if (loading_.count(name)) {
        log_.engineError("template \"" + std::string(name) + "\" refers to itself");
        return nullptr;
    }
    // Entered before the file is read, because the loader is handed this object and can ask for
    // further templates. If A needs B and B needs A, the inner request finds A here and gets
    // nullptr instead of recursing without end.
    loading_.insert(std::string(name));
    std::shared_ptr<Object> root;
    try {
        root = loadTemplateFile(*p, registry_, *this);
    } catch (const LoadError& e) {
        log_.engineError(e.what());
    }
    // Reached after a LoadError too, so a failed template is neither left marked as loading nor
    // cached, and a later call tries again.
    loading_.erase(loading_.find(name));
    if (root) templates_[std::string(name)] = root;
    return root;
}

std::string Resources::templateName(const Object* root) const {
    // Matches by address, so a copy of a template or an object inside one gives "". Null does as
    // well, as only loaded roots are stored.
    for (const auto& [n, t] : templates_) if (t.get() == root) return n;
    return {};
}

} // namespace wr
