// wordrunner: the game in a window, or headless for tests, benchmarks and the autoplay bot.
#include <iostream>

#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/Report.h"
#include "app/RunOptions.h"
#include "platform/io/SceneLoader.h"
#include "platform/resources/Resources.h"

#ifdef WR_HAS_WINDOW
#include "app/desktop/DesktopRunner.h"
#endif

using namespace wr;

namespace {

int dumpScene(Game& game, const std::string& name) {
    auto path = game.world->resources().scenePath(name);
    if (!path) return 1;
    try {
        LoadedScene scene = loadSceneFile(*path, game.registry, game.world->resources());
        std::cout << dumpTree(scene.roots, game.world->resources()) << "\n";
        return 0;
    } catch (const LoadError& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    int code = 0;
    auto options = parseRunOptions(argc, argv, code);
    if (!options) return code;
    std::string error;
    auto game = setupGame(*options, error);
    if (!game) {
        std::cerr << "wordrunner: " << error << "\n";
        return 1;
    }
    if (!options->dumpScene.empty()) return dumpScene(*game, options->dumpScene);

    RunSummary summary;
#ifdef WR_HAS_WINDOW
    if (!options->headless) {
        code = runDesktop(*game, *options, summary);
    } else
#endif
    {
        if (!options->headless) {
            std::cerr << "wordrunner: this build has no window; run with --headless\n";
            return 2;
        }
        if (!openFirstScene(*game, *options)) return 1;
        code = runHeadless(*game, *options, summary);
    }
    if (!options->reportFile.empty() && !writeReport(options->reportFile, *game, summary, error)) {
        std::cerr << "wordrunner: " << error << "\n";
        return code ? code : 1;
    }
    return code;
}
