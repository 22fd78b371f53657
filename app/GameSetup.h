#pragma once
// Everything a run of the game needs, shared by the headless runner and the window: the component
// types, the world on the content folder, the preference store in the data folder, the settings.
#include <filesystem>
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace wr {

struct Game {
    ComponentRegistry registry;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<World> world;
    std::filesystem::path assets;
    std::filesystem::path dataDir;
    std::string firstScene = "MainMenu";
};

// Builds the game; on failure returns nullptr with the reason in `error`.
std::unique_ptr<Game> setupGame(const RunOptions& options, std::string& error);
// Opens the first scene (or --scene). False when it cannot be loaded (the error is logged).
bool openFirstScene(Game& game, const RunOptions& options);
std::filesystem::path defaultAssetsDir();

} // namespace wr
