#pragma once
// The headless back-end: no window, a fixed frame time, the input script replayed at its frames.
#include "app/Report.h"
#include "app/RunOptions.h"

namespace wr {

struct Game;
class Bot;

// Runs until --frames / --seconds or the game quits. Returns the process exit code.
int runHeadless(Game& game, const RunOptions& options, RunSummary& summary);

} // namespace wr
