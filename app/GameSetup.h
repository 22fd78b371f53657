#pragma once
// Everything a run of the game needs, shared by the headless runner and the window: the component
// types, the world on the content folder, the preference store in the data folder, the local
// outside services (ads, analytics, attribution, remote configuration; their store in the data
// folder, their settings in Assets/Settings), the settings.
#include <filesystem>
#include <utility>
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "app/SaveJournal.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/services/LocalServices.h"
#include "platform/world/World.h"

namespace wr {

// A data folder made for one run and removed at its end (the bot's games never touch the
// player's save).
class ThrowawayFolder {
public:
    ThrowawayFolder() = default;
    explicit ThrowawayFolder(std::filesystem::path p) : path_(std::move(p)) {}
    ThrowawayFolder(ThrowawayFolder&& o) noexcept : path_(std::exchange(o.path_, {})) {}
    ThrowawayFolder& operator=(ThrowawayFolder&& o) noexcept {
        std::swap(path_, o.path_);
        return *this;
    }
    ~ThrowawayFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_;
};

struct Game {
    ThrowawayFolder throwaway;  // first, so that it goes last, after the stores are closed
    SaveJournal journal;        // outlives the preference store, which writes to it to the end
    ComponentRegistry registry;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<LocalServices> services;  // made after the world, gone after it
    std::unique_ptr<World> world;
    std::filesystem::path assets;
    std::filesystem::path dataDir;
    std::string firstScene = "Splash";

    // The services stop (their threads end, their store is written) before the world goes.
    ~Game();
};

// Builds the game; on failure returns nullptr with the reason in `error`.
std::unique_ptr<Game> setupGame(const RunOptions& options, std::string& error);
// Opens the first scene (or --scene). False when it cannot be loaded (the error is logged).
bool openFirstScene(Game& game, const RunOptions& options);
std::filesystem::path defaultAssetsDir();
// The services' time follows the game's: a headless run steps it before each frame.
void stepServices(Game& game);

} // namespace wr
