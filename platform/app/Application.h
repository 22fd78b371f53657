#pragma once
// Services of the running application that the game asks for: open a web or store address,
// quit, development mode, the target frame rate and the display's refresh rate, and the
// background/foreground notification that the front-end raises when the window loses or regains
// focus or is minimised, and the outside services of the run (ads, analytics, attribution). One
// object per run, owned by the front-end and handed to the game.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/OutsideServices.h"

namespace wr {

class Log;

class Application {
public:
    // Starts the system's handler for an address that passed the checks; true when it started.
    using Launcher = std::function<bool(const std::string& url)>;
    using FocusListener = std::function<void(bool inForeground)>;

    // Without a launcher, addresses go to xdg-open.
    explicit Application(Log* log = nullptr, Launcher launcher = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens http://, https:// and market:// (the store) addresses, the scheme in any case, and
    // nothing else: an address with any other scheme, nothing after the scheme, or a space, control
    // or non-ASCII character is refused with an error in the log. Returns whether it was handed on.
    // A store address opens the store's web page instead when one is set (setStoreWebPage).
    // Without xdg-open on the system the first link says so in one error line (the later ones
    // fail silently) and the game goes on.
    bool openUrl(std::string_view url);
    // A desktop has no handler for market:// addresses: with a web page set (an http:// or
    // https:// address), "market://details?id=x" opens as that page followed by "details?id=x".
    // Empty (the default): store addresses are handed on as they are.
    void setStoreWebPage(std::string page) { storeWebPage_ = std::move(page); }
    const std::string& storeWebPage() const { return storeWebPage_; }
    static bool isAllowedUrl(std::string_view url);
    // Replaces what starts an address that passed the checks (tests record the addresses);
    // an empty one goes back to xdg-open.
    void setLauncher(Launcher launcher);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // On when the game runs for development (the desktop runner's --dev); the game's log is on only then.
    void setDevelopmentMode(bool on) { developmentMode_ = on; }
    bool developmentMode() const { return developmentMode_; }

    // -1 means as fast as the display allows.
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }
    // Set by the front-end from the display mode; a value of 0 or less (unknown) keeps the old one.
    void setDisplayRefreshRate(int hz);
    int displayRefreshRate() const { return displayRefreshRate_; }

    // Called by the front-end. Listeners hear only changes: a second "background" in a row (focus
    // lost, then minimised) is not passed on. The application starts in the foreground.
    void notifyFocus(bool inForeground);
    bool inForeground() const { return inForeground_; }
    // A listener added during a notification hears from the next one; a removed listener is not
    // called again, even later in the notification that removed it.
    int addFocusListener(FocusListener listener);
    void removeFocusListener(int id);

    // The outside services; the runner that owns them sets them before the first frame. Every
    // entry is null (no such service) until then.
    const OutsideServices& services() const { return services_; }
    void setServices(const OutsideServices& services) { services_ = services; }

private:
    bool spawnOpener(const std::string& url);
    void error(const std::string& text) const;

    Log* log_ = nullptr;
    Launcher launcher_;
    std::string storeWebPage_;
    bool openerMissingSaid_ = false;
    bool quitRequested_ = false;
    bool developmentMode_ = false;
    int targetFrameRate_ = -1;
    int displayRefreshRate_ = 60;
    bool inForeground_ = true;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, FocusListener>> focusListeners_;
    OutsideServices services_;
};

} // namespace wr
