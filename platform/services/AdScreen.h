#pragma once
// What a local ad network puts on the screen and the game draws for it: the full-screen ad now
// shown (interstitial, rewarded or app-open) with its countdown and whether it can be closed,
// and the banner. A real ad SDK draws its own ads; only a stand-in needs the game to draw them.
//
// Main thread only.
#include <optional>
#include <string>

namespace wr {

struct ScreenAd {
    std::string format;       // "INTER", "REWARDED" or "APPOPEN"
    std::string adUnitId;
    double secondsLeft = 0;   // to the close button (INTER, APPOPEN) or to the reward (REWARDED)
    bool closable = false;    // the close button is there
    bool rewardEarned = false;
};

class AdScreen {
public:
    virtual ~AdScreen() = default;

    virtual std::optional<ScreenAd> fullScreenAd() const = 0;
    virtual bool bannerShown() const = 0;
    // The player closes the full-screen ad; nothing while it cannot be closed yet.
    virtual void closeFullScreenAd() = 0;
};

} // namespace wr
