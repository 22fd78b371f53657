#pragma once
// Scene and template files: JSON, {"format": 1, "settings": {...}, "objects": [...]}.
// Loading creates every object and component with its plain fields, then resolves references
// ("#id", "#id:Type", "@template", "@template:Type"), and only then hands the tree over: a file
// with any error is refused whole and nothing of it is half-loaded. Every problem, whatever the
// text holds (broken JSON, numbers beyond any range, values of the wrong type, deep nesting, a
// FIFO in place of the file), is one LoadError line naming the file, the object and the field;
// the loader never throws anything else for the text of a file. Objects nest at most
// kMaxObjectDepth levels ("children" in "children"), a field's value at most kMaxValueDepth levels
// of arrays and objects; both are checked before the loader goes deeper.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/io/TemplateSource.h"
#include "platform/reflect/LoadContext.h"
#include "platform/scene/SceneSettings.h"

namespace wr {

class ComponentRegistry;
class Object;
class Log;

// One line naming the file, the object id and the field.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr int kMaxObjectDepth = 64;
constexpr std::size_t kMaxValueDepth = 16;

struct LoadedScene {
    std::vector<std::shared_ptr<Object>> roots;
    SceneSettings settings;
};

LoadedScene loadSceneFile(const std::filesystem::path& file, const ComponentRegistry& registry,
                          TemplateSource& templates);
LoadedScene loadSceneText(const std::string& text, const std::string& displayName,
                          const ComponentRegistry& registry, TemplateSource& templates);
// A template file holds exactly one root object.
std::shared_ptr<Object> loadTemplateFile(const std::filesystem::path& file, const ComponentRegistry& registry,
                                         TemplateSource& templates);

// Copies a tree with its editor fields; references inside it are re-pointed to the copy.
std::shared_ptr<Object> cloneTree(const Object& original, RemapTable& table, Log& log);
// Copies several trees as one: references between them are re-pointed to the copies too (a
// scene's roots).
std::vector<std::shared_ptr<Object>> cloneForest(const std::vector<std::shared_ptr<Object>>& roots, RemapTable& table,
                                                 Log& log);

// The tree as JSON text in the file format, from the same field declarations.
std::string dumpTree(const std::vector<std::shared_ptr<Object>>& roots, const TemplateSource& templates);

} // namespace wr
