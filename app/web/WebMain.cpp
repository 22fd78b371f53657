// wordrunner in the browser: the page (page.js) starts it when Play is pressed, with options
// taken from the page's address (the same options as the desktop's: --autoplay, --seed, --dt ...).
// The content is packed at /Assets, the player's data folder is /data (the browser's storage).
#include <cstring>
#include <iostream>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "app/RunOptions.h"
#include "app/web/WebRunner.h"
#include "platform/prefs/PreferenceStore.h"

using namespace wr;

namespace {

bool givesFrameTime(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--dt") == 0 || std::strncmp(argv[i], "--dt=", 5) == 0) return true;
    return false;
}

Game* running = nullptr;

} // namespace

// Every saved preference as a JSON object of key to value (for the page and its test).
extern "C" EMSCRIPTEN_KEEPALIVE const char* wr_saved_progress() {
    static std::string text;
    nlohmann::json saved = nlohmann::json::object();
    if (running && running->prefs)
        for (const PreferenceStore::Entry& e : running->prefs->all())
            saved[e.key] = e.isInt ? nlohmann::json(static_cast<long long>(e.value)) : nlohmann::json(e.value);
    text = saved.dump();
    return text.c_str();
}

int main(int argc, char** argv) {
    int code = 0;
    auto options = parseRunOptions(argc, argv, code);
    if (!options) return code;
    if (options->assets.empty()) options->assets = "/Assets";
    if (options->dataDir.empty()) options->dataDir = "/data";
    options->fixedTime = options->fixedTime || givesFrameTime(argc, argv);
    std::string error;
    auto game = setupGame(*options, error);
    if (!game) {
        std::cerr << "wordrunner: " << error << "\n";
        return 1;
    }
    running = game.get();
    code = startWebGame(std::move(game), *options);
    if (code != 0) running = nullptr;
    return code;
}
