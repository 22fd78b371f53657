/*
 * Starts a save after each frame and passes the first storage problem on to the log and the
 * player.
 */
#include "app/web/WebStorage.h"

#include "app/web/WebPage.h"
#include "platform/log/Log.h"

namespace wr {

void WebStorage::afterFrame() {
    page::saveIfChanged();
    const std::string problem = page::takeStorageProblem();
    // The problem is taken from the page even after told_ is set, so later ones are dropped
    // without a second notice.
    if (problem.empty() || told_) return;
    told_ = true;
    const std::string line = "saved progress: the browser's storage cannot be used (" + problem +
                             "); the game goes on, but progress will not be kept after this page closes";
    log_.engineError(line);
    page::notice("Progress will not be kept: this browser does not let the game save (" + problem + ").");
}

} // namespace wr
