#pragma once
// The browser back-end's frame loop: the game in the page's canvas, one frame per animation frame
// of the browser (emscripten_set_main_loop), drawn by the same renderer as the desktop on WebGL2,
// heard through Web Audio, played with touch, mouse or keys (WindowInput, as on the desktop).
//
// Frame time: real time (capped at 0.1 s, so a hidden tab does not come back to a huge step), or,
// with RunOptions::fixedTime, exactly RunOptions::dt per frame with the outside services on the
// game's clock, as a headless run steps them: the bot (--autoplay) then plays the same game as
// `wordrunner --headless --autoplay` with the same seed, and its report reaches the page when
// it has finished. The player's data folder is kept in the browser's storage (WebStorage).
// Links open in a new tab; when the game quits the page goes back to its menu page.
#include <memory>

#include "app/RunOptions.h"

namespace wr {

struct Game;

// Takes the game and starts the loop; returns at once (the browser calls the frames). Returns
// the process exit code: non-zero when the canvas has no WebGL2 or the first scene cannot load.
int startWebGame(std::unique_ptr<Game> game, const RunOptions& options);

} // namespace wr
