/*
 * Drives the game frame by frame without a window. In each frame the script's events come first,
 * then the bot, the services' clock and the world's step, so input given for a frame is there when
 * that frame is stepped. The result is 2 when the script does not load, 1 when one of its events
 * fails and 0 otherwise.
 */
#include "app/HeadlessRunner.h"

#include <iostream>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/autoplay/Bot.h"
#include "platform/app/Application.h"

namespace wr {

int runHeadless(Game& game, const RunOptions& o, RunSummary& summary) {
    World& world = *game.world;
    std::optional<InputScript> script;
    if (!o.inputFile.empty()) {
        std::string error;
        script = InputScript::load(o.inputFile, error);
        if (!script) {
            std::cerr << "wordrunner: " << error << "\n";
            return 2;
        }
    }
    std::unique_ptr<Bot> bot = o.autoplay ? std::make_unique<Bot>(world, o.levels, o.buyCharacters) : nullptr;
    // A frame count wins over seconds, and -1 means no limit. Adding 0.5 rounds to the nearest
    // frame: 2 seconds at 0.25 give 8 frames.
    const long long maxFrames =
        o.frames ? *o.frames : (o.seconds ? static_cast<long long>(*o.seconds / o.dt + 0.5) : -1);
    long long frame = 0;
    while (maxFrames < 0 || frame < maxFrames) {
        ++frame;
        if (script) {
            std::string error;
            if (!script->apply(world, frame, error)) {
                std::cerr << "wordrunner: " << error << "\n";
                // The counter was already raised for this frame, which was not stepped, so it is
                // left out.
                summary.frames = frame - 1;
                return 1;
            }
        }
        if (bot) bot->beforeFrame();
        stepServices(game);
        world.step(o.dt);
        if (bot) bot->afterFrame();
        if (world.app().quitRequested()) break;
        // A finished bot ends the run only when no length was asked for; otherwise the frames run
        // on to the limit.
        if (bot && bot->finished() && !o.frames && !o.seconds) break;
    }
    summary.frames = frame;
    if (bot) bot->summarise(summary);
    return 0;
}

} // namespace wr
