#include "platform/resources/Resources.h"

#include <fstream>
#include <sstream>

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
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::pathIn(std::string_view folder, std::string_view name,
                                          std::string_view extension) const {
    if (!isSafeName(name)) {
        log_.engineError("refused resource name \"" + std::string(name) + "\": it must stay inside Assets/" +
                         std::string(folder));
        return std::nullopt;
    }
    const fs::path base = root_ / folder;
    fs::path p = base / (std::string(name) + std::string(extension));
    // Links inside the folder must not lead out of it either.
    std::error_code ec;
    const fs::path realBase = fs::weakly_canonical(base, ec);
    const fs::path real = fs::weakly_canonical(p, ec);
    auto rel = real.lexically_relative(realBase);
    if (ec || rel.empty() || *rel.begin() == "..") {
        log_.engineError("refused resource name \"" + std::string(name) + "\": it leads out of Assets/" +
                         std::string(folder));
        return std::nullopt;
    }
    return p;
}

std::optional<fs::path> Resources::scenePath(std::string_view name) const {
    auto p = pathIn("Scenes", name, ".json");
    if (p && !fs::exists(*p)) {
        log_.engineError("scene \"" + std::string(name) + "\" not found: " + p->string());
        return std::nullopt;
    }
    return p;
}

std::optional<std::string> Resources::loadText(std::string_view name) {
    for (const char* ext : {".json", ".txt"}) {
        auto p = resourcePath(name, ext);
        if (!p) return std::nullopt;
        if (!fs::exists(*p)) continue;
        std::ifstream in(*p, std::ios::binary);
        if (!in) break;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    log_.engineError("resource \"" + std::string(name) + "\" not found in " + (root_ / "Resources").string());
    return std::nullopt;
}

std::shared_ptr<Object> Resources::loadTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    auto p = resourcePath(name, ".json");
    if (!p) return nullptr;
    if (!fs::exists(*p)) {
        log_.engineError("template \"" + std::string(name) + "\" not found: " + p->string());
        return nullptr;
    }
    if (loading_.count(name)) {
        log_.engineError("template \"" + std::string(name) + "\" refers to itself");
        return nullptr;
    }
    loading_.insert(std::string(name));
    std::shared_ptr<Object> root;
    try {
        root = loadTemplateFile(*p, registry_, *this);
    } catch (const LoadError& e) {
        log_.engineError(e.what());
    }
    loading_.erase(loading_.find(name));
    if (root) templates_[std::string(name)] = root;
    return root;
}

std::string Resources::templateName(const Object* root) const {
    for (const auto& [n, t] : templates_) if (t.get() == root) return n;
    return {};
}

} // namespace wr
