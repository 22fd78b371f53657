// Fuzz target: scene and template files. Any text gives a loaded tree or a LoadError naming the
// file, never a crash or another exception; a loaded tree dumps to text that loads again and
// dumps the same, and a copy of it dumps the same as the tree itself.
//
// The templates a file may name ("@Levels/Level1") are the real ones of Assets/Resources,
// loaded once at start.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzCheck.h"
#include "game/GameComponents.h"
#include "platform/PlatformComponents.h"
#include "platform/io/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The game's template assets, loaded once; names outside them load nothing.
class KnownTemplates final : public wr::TemplateSource {
public:
    KnownTemplates(const fs::path& assets, const wr::ComponentRegistry& registry)
        : resources_(assets, registry, log_), root_(assets) {
        const fs::path base = assets / "Resources";
        for (const char* folder : {"Levels", "Prefabs", "Effects"})
            for (const auto& e : fs::directory_iterator(base / folder)) {
                const std::string name = std::string(folder) + "/" + e.path().stem().string();
                if (auto t = resources_.loadTemplate(name)) templates_[name] = t;
            }
    }
    std::shared_ptr<wr::Object> loadTemplate(std::string_view name) override {
        auto it = templates_.find(std::string(name));
        return it == templates_.end() ? nullptr : it->second;
    }
    std::string templateName(const wr::Object* root) const override { return resources_.templateName(root); }
    const fs::path& root() const override { return root_; }

private:
    wr::Log log_;
    wr::Resources resources_;
    fs::path root_;
    std::map<std::string, std::shared_ptr<wr::Object>> templates_;
};

struct Setup {
    wr::ComponentRegistry registry;
    std::unique_ptr<KnownTemplates> templates;
    wr::Log log;
    Setup() {
        wr::registerPlatformComponents(registry);
        wr::registerGameComponents(registry);
        templates = std::make_unique<KnownTemplates>(WR_ASSETS_DIR, registry);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The same rotation: Euler angles written by a dump may differ in their last bits, or even be
// another triple for the same rotation, after a second trip through a quaternion.
bool sameRotation(const Json& a, const Json& b) {
    if (!a.is_array() || !b.is_array() || a.size() != 3 || b.size() != 3) return false;
    const wr::Quat qa = wr::quatFromEuler({a[0].get<float>(), a[1].get<float>(), a[2].get<float>()});
    const wr::Quat qb = wr::quatFromEuler({b[0].get<float>(), b[1].get<float>(), b[2].get<float>()});
    return std::fabs(std::fabs(glm::dot(qa, qb)) - 1.0f) < 1e-4f;
}

// Two dumps hold the same tree (rotations compared as rotations).
bool sameTree(const Json& a, const Json& b, const std::string& key = "") {
    if (key == "rotation") return sameRotation(a, b);
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !sameTree(*it, b[it.key()], it.key())) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameTree(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup& s = setup();
    const std::string text(reinterpret_cast<const char*>(data), size);
    wr::LoadedScene scene;
    try {
        scene = wr::loadSceneText(text, "fuzz.json", s.registry, *s.templates);
    } catch (const wr::LoadError& e) {
        WR_FUZZ_CHECK(std::string(e.what()).starts_with("fuzz.json"), e.what());
        return 0;
    }
    const std::string dumped = wr::dumpTree(scene.roots, *s.templates);
    wr::LoadedScene again;
    try {
        again = wr::loadSceneText(dumped, "dump.json", s.registry, *s.templates);
    } catch (const wr::LoadError& e) {
        WR_FUZZ_CHECK(false, e.what());  // a dump of a loaded tree loads
    }
    const std::string redumped = wr::dumpTree(again.roots, *s.templates);
    WR_FUZZ_CHECK(sameTree(Json::parse(dumped), Json::parse(redumped)), "a reloaded dump dumps the same");

    wr::RemapTable table;
    const auto copies = wr::cloneForest(scene.roots, table, s.log);
    WR_FUZZ_CHECK(wr::dumpTree(copies, *s.templates) == dumped, "a copy dumps as the tree does");
    s.log.clear();
    return 0;
}
