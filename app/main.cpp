// wordrunner: the game in a window, or headless for tests, benchmarks and the autoplay bot.
#include <iostream>

#include "app/AnalyticsTable.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/Report.h"
#include "app/RunOptions.h"
#include "platform/io/SceneLoader.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/EventStore.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"

#ifdef WR_HAS_WINDOW
#include "app/desktop/DesktopRunner.h"
#endif

using namespace wr;

namespace {

// Loads the scene without running it and hands its roots to `show`.
template <class Show>
int withScene(Game& game, const std::string& name, Show show) {
    // An unknown scene name ends with code 1, and nothing is printed here.
    auto path = game.world->resources().scenePath(name);
    if (!path) return 1;
    try {
        // The scene is destroyed when the try block ends, so `show` must not keep pointers into
        // it.
        LoadedScene scene = loadSceneFile(*path, game.registry, game.world->resources());
        show(scene);
        return 0;
    } catch (const LoadError& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
}

// One line a button: its path of names (what an input script's "click" takes), its file id
// when it has one, and the operations its click calls.
void listButtons(const Object& o, const std::string& parentPath) {
    // A root has no parent path and starts with its own name: a button "Play" under the root
    // "Canvas" is listed as "Canvas/Play".
    const std::string path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
    if (const Button* button = o.getComponent<Button>()) {
        std::cout << path;
        if (!o.fileId.empty()) std::cout << "  (#" << o.fileId << ")";
        std::cout << "  ->";
        if (button->onClick.calls.empty()) std::cout << " (wired at run time)";
        for (const WiredCall& call : button->onClick.calls) std::cout << " " << call.method;
        std::cout << "\n";
    }
    // Children are visited whether or not this object is a button, so nested buttons are listed
    // too.
    for (std::size_t i = 0; i < o.childCount(); ++i) listButtons(*o.child(i), path);
}

} // namespace

int main(int argc, char** argv) {
    int code = 0;
    auto options = parseRunOptions(argc, argv, code);
    // Without options the run ends here, with the exit code the parser left in `code`.
    if (!options) return code;
    // Handled before setupGame(), so printing the table needs no game.
    if (options->analytics) {
        const std::filesystem::path dataDir =
            options->dataDir.empty() ? PreferenceStore::defaultDataDir() : std::filesystem::path(options->dataDir);
        return printAnalytics(dataDir / EventStore::kFileName, options->analyticsRows, std::cout);
    }
    std::string error;
    auto game = setupGame(*options, error);
    if (!game) {
        std::cerr << "wordrunner: " << error << "\n";
        return 1;
    }
    // Both listing modes return before a first scene is opened, so they neither run the game nor
    // write a report.
    if (!options->dumpScene.empty())
        return withScene(*game, options->dumpScene, [&](const LoadedScene& scene) {
            std::cout << dumpTree(scene.roots, game->world->resources()) << "\n";
        });
    if (!options->listButtons.empty())
        return withScene(*game, options->listButtons, [](const LoadedScene& scene) {
            for (const auto& root : scene.roots) listButtons(*root, "");
        });

    // Filled in by whichever runner is used, then read by writeReport().
    RunSummary summary;
#ifdef WR_HAS_WINDOW
    if (!options->headless) {
        code = runDesktop(*game, *options, summary);
    } else
#endif
    {
        // Reached without --headless only when WR_HAS_WINDOW is undefined; otherwise the branch
        // above has taken that case.
        if (!options->headless) {
            std::cerr << "wordrunner: this build has no window; run with --headless\n";
            return 2;
        }
        // The headless path opens the first scene here, while runDesktop() opens it itself once
        // its window and audio are set up.
        if (!openFirstScene(*game, *options)) return 1;
        code = runHeadless(*game, *options, summary);
    }
    // The report is written even when the run ended with a non-zero code.
    if (!options->reportFile.empty() && !writeReport(options->reportFile, *game, summary, error)) {
        std::cerr << "wordrunner: " << error << "\n";
        // The run's own failure wins over the report's: a run code of 2 stays 2, and a run code of
        // 0 becomes 1.
        return code ? code : 1;
    }
    return code;
}
