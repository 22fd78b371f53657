#pragma once
// Content by name. Resources ("Words_Dictionary", "Levels/Level3") resolve strictly inside
// Assets/Resources: absolute names, ".." and anything that would leave the folder are refused with
// an error and never opened. Template assets are loaded once and kept.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/io/TemplateSource.h"

namespace wr {

class ComponentRegistry;
class Log;
class Object;

class Resources final : public TemplateSource {
public:
    Resources(std::filesystem::path assetsRoot, const ComponentRegistry& registry, Log& log);

    const std::filesystem::path& root() const override { return root_; }
    // A validated path inside Assets/<folder>, or nothing (with an error line) when the name is refused.
    std::optional<std::filesystem::path> pathIn(std::string_view folder, std::string_view name,
                                                std::string_view extension) const;
    std::optional<std::filesystem::path> resourcePath(std::string_view name, std::string_view extension) const {
        return pathIn("Resources", name, extension);
    }
    std::optional<std::filesystem::path> scenePath(std::string_view name) const;
    // The text of a resource (name without extension; .json, then .txt), or nothing with an error line.
    std::optional<std::string> loadText(std::string_view name);
    // A template asset's root object (never live), loaded once; nullptr with an error line.
    std::shared_ptr<Object> loadTemplate(std::string_view name) override;
    // The resource name of a template asset's root, "" if it is not one.
    std::string templateName(const Object* root) const override;
    Log& log() { return log_; }

    static bool isSafeName(std::string_view name);

private:
    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    Log& log_;
    std::map<std::string, std::shared_ptr<Object>, std::less<>> templates_;
    std::set<std::string, std::less<>> loading_;
};

} // namespace wr
