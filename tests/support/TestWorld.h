#pragma once
// A world for tests: the engine's component types plus any the test registers, a temporary
// content folder the test can write scene and template files into, and a preference store in a
// temporary data folder. Step it with a fixed frame time.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/PlatformComponents.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/world/World.h"

namespace wr::test {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "wrtest-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestWorld {
public:
    // `registerMore` adds test or game component types before the world is made.
    template <class F>
    explicit TestWorld(F&& registerMore, std::filesystem::path assets = {}) {
        registerPlatformComponents(registry);
        registerMore(registry);
        init(std::move(assets));
    }
    explicit TestWorld(std::filesystem::path assets = {}) {
        registerPlatformComponents(registry);
        init(std::move(assets));
    }

    // Writes a file under the content folder (e.g. "Scenes/Test.json").
    void writeAsset(const std::string& relative, const std::string& text) {
        auto p = assetsDir() / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::filesystem::path assetsDir() const { return assets_; }

    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world->step(dt);
    }
    void seconds(double s, float dt = 1.0f / 60.0f) { frames(static_cast<int>(s / dt + 0.5), dt); }

    // The object of this name in the live scene; throws (failing the test) when there is none.
    Object& object(const std::string& name) const {
        Object* o = world->find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // How many lines of the game's log read exactly `line`.
    int logCount(const std::string& line) const {
        const auto& lines = world->log().lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == line; }));
    }

    ComponentRegistry registry;
    TempDir temp;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<World> world;

private:
    void init(std::filesystem::path assets) {
        assets_ = assets.empty() ? temp.path() / "Assets" : assets;
        std::filesystem::create_directories(assets_ / "Scenes");
        std::filesystem::create_directories(assets_ / "Resources");
        prefs = std::make_unique<PreferenceStore>(temp.path() / "data" / "prefs.db");
        world = std::make_unique<World>(registry, assets_);
        world->setPrefs(prefs.get());
    }
    std::filesystem::path assets_;
};

} // namespace wr::test
