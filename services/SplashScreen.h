#pragma once
// The start-up scene's component. On a first launch it shows the consent panel and waits for the
// accept button (there is no decline: the panel stays until the player accepts; the privacy
// button opens the policy and the panel stays). Once consent is known (given now, or stored under
// "UserConsent" by an earlier launch) the ad manager starts its service, and the start-up routine
// runs: 1 s; the analytics service starts and the looping bar shows; each loading message for 3 s;
// the remote-configuration callback is registered ("LOADING AD"), 1 s; the ad manager's app-open
// chance, the percentage bar at 0 ("LOADING GAME 0%"), 1 s; the banner at the bottom centre,
// 0.5 s; then the gameplay scene loads in the background behind the percentage bar.
//
// Nothing waits for a service: the ad manager ignores the app-open and banner requests until its
// service has started. The ad manager (AdsManagerWrapper::Instance) must exist when this starts;
// without it each of its calls is replaced by the error line "AdsManagerWraper Is Not
// Initialized" and the start-up goes on.
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace wr {

struct AsyncLoad;
class AdsManagerWrapper;

class SplashScreen : public Component {
public:
    Ref<Object> UserConsentPanel;
    Ref<Object> LoadingPanel;
    Ref<Object> LoadingBarLoop;
    Ref<Image> LoadingBarOnce;
    Ref<Text> LoadingText;
    std::vector<std::string> LoadingMsgs;

    void onStart() override;
    void btnAcceptConsent();
    void btnPrivacyPolicy();

    // "LOADING GAME " + the percentage of a load progress + "%".
    static std::string progressText(float loadProgress);

    static void reflect(TypeBuilder<SplashScreen>& t) {
        t.field("UserConsentPanel", &SplashScreen::UserConsentPanel)
            .field("LoadingPanel", &SplashScreen::LoadingPanel)
            .field("LoadingBarLoop", &SplashScreen::LoadingBarLoop)
            .field("LoadingBarOnce", &SplashScreen::LoadingBarOnce)
            .field("LoadingText", &SplashScreen::LoadingText)
            .field("LoadingMsgs", &SplashScreen::LoadingMsgs)
            .method("btnAcceptConsent", &SplashScreen::btnAcceptConsent)
            .method("btnPrivacyPolicy", &SplashScreen::btnPrivacyPolicy);
    }

private:
    Routine InitializeGame();
    AdsManagerWrapper* adManager();
    void initializeAds();
    void showText(const std::string& text);
    void showProgress(float loadProgress);

    std::shared_ptr<AsyncLoad> OP;
};

} // namespace wr
