#pragma once
// The desktop back-end: the game in a window with real frame time, drawn by the OpenGL renderer,
// heard through SDL2_mixer, played with mouse, touch or keys.
#include "app/Report.h"
#include "app/RunOptions.h"

namespace wr {

struct Game;

// Opens the window and runs until it is closed, the game quits, or --frames / --seconds end.
// Returns the process exit code.
int runDesktop(Game& game, const RunOptions& options, RunSummary& summary);

} // namespace wr
