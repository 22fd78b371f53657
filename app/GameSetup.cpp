/*
 * Builds a Game step by step, each step using what the earlier ones made: content folder, data
 * folder, component types, world, preferences, settings, then the local services. A missing
 * content folder, a failed temporary folder or a journal that does not open ends the setup with
 * null, while a bad settings file is only logged and the defaults stay. Afterwards the caller
 * opens the first scene and moves the services' time along with the world's, and the destructor
 * stops the services while the world still exists.
 */
#include "app/GameSetup.h"

#include <cstdlib>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "game/GameComponents.h"
#include "platform/PlatformComponents.h"
#include "platform/app/Application.h"
#include "platform/app/MainThreadQueue.h"
#include "platform/file/RegularFile.h"

namespace wr {

namespace fs = std::filesystem;

// A non-empty environment variable wins and is returned as it is; setupGame checks that the folder
// exists. Otherwise the search climbs from the executable: for /opt/game/bin/run it tries
// /opt/game/bin, /opt/game and /opt, but not the root itself. The source tree is the last resort.
fs::path defaultAssetsDir() {
    if (const char* env = std::getenv("WORDRUNNER_ASSETS"); env && *env) return env;
    // Beside the executable first (an installed copy), then the source tree it was built from.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
            if (fs::exists(p / "Assets" / "Scenes", ec)) return p / "Assets";
    return fs::path(WR_SOURCE_DIR) / "Assets";
}

namespace {

// Assets/Settings/Game.json: {"firstScene": "...", "links": {"AccountLink": "...", ..., "StoreWebPage": "..."}}
// StoreWebPage is where store (market://) links open on a desktop, which has no store app.
void readSettings(Game& game) {
    const fs::path file = game.assets / "Settings" / "Game.json";
    FileText text = RegularFile::read(file);
    // Having no settings file is a normal case and stays silent; any other read problem is logged.
    // Both leave the defaults in place.
    if (text.problem == "not found") return;
    if (!text.ok()) {
        game.world->log().engineError(file.string() + " " + text.problem + "; using built-in settings");
        return;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text.text);
    } catch (const std::exception& e) {
        game.world->log().engineError(file.string() + ": not valid JSON (" + e.what() + "); using built-in settings");
        return;
    }
    // Writes to out only when the key holds a string. A missing key keeps the default silently and
    // a wrong type keeps it with a logged error, so one bad entry does not spoil the others.
    auto str = [&](const nlohmann::json& o, const char* key, std::string& out) {
        if (!o.contains(key)) return;
        if (o[key].is_string()) out = o[key].get<std::string>();
        else game.world->log().engineError(file.string() + ": \"" + key + "\" must be a string");
    };
    str(j, "firstScene", game.firstScene);
    if (j.contains("links") && j["links"].is_object()) {
        str(j["links"], "AccountLink", Constants::AccountLink);
        str(j["links"], "PrivacyPolicyLink", Constants::PrivacyPolicyLink);
        str(j["links"], "ThisGameLink", Constants::ThisGameLink);
        // Read into a local first, so that a missing or empty entry never reaches the application.
        std::string storePage;
        str(j["links"], "StoreWebPage", storePage);
        if (!storePage.empty()) game.world->app().setStoreWebPage(storePage);
    }
}

} // namespace

std::unique_ptr<Game> setupGame(const RunOptions& o, std::string& error) {
    auto game = std::make_unique<Game>();
    game->assets = o.assets.empty() ? defaultAssetsDir() : fs::path(o.assets);
    std::error_code ec;
    if (!fs::is_directory(game->assets, ec)) {
        error = "content folder not found: " + game->assets.string();
        return nullptr;
    }
    game->dataDir = o.dataDir.empty() ? PreferenceStore::defaultDataDir() : fs::path(o.dataDir);
    // Only a bot run without a data folder of its own gets a temporary one; a folder named in the
    // options is used and kept. mkdtemp replaces the X characters in place, so pattern holds the
    // real path afterwards.
    if (o.autoplay && o.dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "wordrunner-bot-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a throwaway data folder for the bot in " + fs::temp_directory_path().string();
            return nullptr;
        }
        game->dataDir = pattern;
        // From here the Game owns the folder, so the failure returns further down remove it too.
        game->throwaway = ThrowawayFolder(game->dataDir);
    }
    registerPlatformComponents(game->registry);
    registerGameComponents(game->registry);
    // The world comes after both registrations, and before the preference store and the services,
    // which are given its log.
    game->world = std::make_unique<World>(game->registry, game->assets);
    World& w = *game->world;
    // The log is switched off outside development mode by the housekeeping component (LowMemory).
    w.log().setEcho(o.dev);
    w.app().setDevelopmentMode(o.dev);
    w.random().seed(o.seed);
    w.time().deltaTime = o.dt;
    // A throwaway folder is gone at the end of the run: its store needs no disk sync against a
    // power cut (a killed process still keeps every write).
    const bool throwaway = o.autoplay && o.dataDir.empty();
    game->prefs = std::make_unique<PreferenceStore>(game->dataDir / "prefs.db", &w.log(),
                                                    throwaway ? PreferenceStore::Sync::Normal : PreferenceStore::Sync::Full);
    // The journal starts watching before the preferences from the options are set below, so it is
    // in place for those writes as well.
    if (!o.saveJournal.empty()) {
        if (!game->journal.open(o.saveJournal, error)) return nullptr;
        game->journal.watch(*game->prefs);
    }
    w.setPrefs(game->prefs.get());
    // These values go into the real store of this run, over whatever was saved there, and before
    // any scene is loaded.
    for (const auto& p : o.prefs) {
        if (p.isInt) game->prefs->setInt(p.key, p.intValue);
        else game->prefs->setFloat(p.key, p.floatValue);
    }
    readSettings(*game);
    if (!o.dumpScene.empty() || !o.listButtons.empty()) return game;  // nothing runs: no services
    LocalServicesConfig services;
    services.dataDir = game->dataDir;
    services.adSettingsFile = game->assets / "Settings" / "AdNetwork.json";
    services.analyticsSettingsFile = game->assets / "Settings" / "Analytics.json";
    // Ad settings named in the options replace the file from the content folder.
    if (!o.adSettings.empty()) services.adSettingsFile = o.adSettings;
    services.remoteConfigFile = o.remoteConfig;
    // Stepped time belongs to fixed-time runs, where stepServices moves the clock on; otherwise
    // the services run on real time.
    services.clock = o.fixedTime ? ServiceClock::Mode::Stepped : ServiceClock::Mode::Real;
    MainThreadQueue& mainThread = w.mainThread();
    Log& log = w.log();
    // Both callbacks hold references to objects inside the world. Tasks are posted to the main
    // thread's queue instead of being run where they arise, while log lines go straight to the
    // log. The services must therefore be stopped before the world is destroyed.
    game->services = std::make_unique<LocalServices>(
        services, [&mainThread](std::function<void()> task) { mainThread.post(std::move(task)); },
        [&log](const std::string& line) { log.engineError(line); });
    w.app().setServices(game->services->services());
    return game;
}

// Members are destroyed after this body, last declared first, so the world goes before the
// services object. Without the stop here, a service could still call into a queue or log that is
// gone. The pointer is null after a failed setup or a run that only dumps a scene or lists
// buttons.
Game::~Game() {
    if (services) services->stop();
}

// Passes the total game time, not the length of a frame, and does nothing in a game set up without
// services.
void stepServices(Game& game) {
    if (game.services) game.services->advanceTo(game.world->time().time);
}

bool openFirstScene(Game& game, const RunOptions& o) {
    const std::string scene = o.scene.empty() ? game.firstScene : o.scene;
    return game.world->loadSceneNow(scene);
}

} // namespace wr
