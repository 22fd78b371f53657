#pragma once
// Where scene and template files find the template assets they refer to ("@Prefabs/Coin"), and
// what a dump calls them. platform/resources/Resources is the one the game uses.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace wr {

class Object;

class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    // A template asset's root (never live), or nullptr when it cannot be loaded (reported there).
    virtual std::shared_ptr<Object> loadTemplate(std::string_view name) = 0;
    // The name of a template asset's root, "" when `root` is not one.
    virtual std::string templateName(const Object* root) const = 0;
    // The content folder: files inside it are named relative to it in messages.
    virtual const std::filesystem::path& root() const = 0;
};

} // namespace wr
