/*
 * Drives the start-up scene from the consent question to the loading of the gameplay scene.
 * onStart and btnAcceptConsent are two ways into the same path: start the ads, swap the panels,
 * run InitializeGame. That routine is a coroutine that gives control back at each wait, so the
 * panels and bars keep updating between its steps. Widgets and services are checked for null where
 * they are used, so a missing one skips its own step and the rest goes on.
 */
#include "services/SplashScreen.h"

#include "core/Constants.h"
#include "core/LoadProgress.h"
#include "core/SceneHelpers.h"
#include "platform/app/Application.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Host.h"
#include "services/AdsManagerWrapper.h"
#include "services/RemoteConfig.h"

namespace wr {

void SplashScreen::onStart() {
    // A missing key reads as 0, so a first launch falls through to the consent panel.
    if (world().prefs().getInt(Constants::UserConsentKey, 0) != 0) {
        initializeAds();
        setActive(UserConsentPanel, false);
        setActive(LoadingPanel, true);
        startRoutine(InitializeGame());
    } else {
        setActive(UserConsentPanel, true);
        setActive(LoadingPanel, false);
    }
}

void SplashScreen::btnAcceptConsent() {
    initializeAds();
    setActive(UserConsentPanel, false);
    setActive(LoadingPanel, true);
    world().prefs().setInt(Constants::UserConsentKey, 1);
    startRoutine(InitializeGame());
}

void SplashScreen::btnPrivacyPolicy() { world().app().openUrl(Constants::PrivacyPolicyLink); }

AdsManagerWrapper* SplashScreen::adManager() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads) world().log().error("AdsManagerWraper Is Not Initialized");
    return ads;
}

void SplashScreen::initializeAds() {
    if (AdsManagerWrapper* ads = adManager()) ads->initialize(false);
}

Routine SplashScreen::InitializeGame() {
    co_await WaitSeconds{1};
    AnalyticsService* analytics = world().app().services().analytics;
    if (analytics) analytics->initialize();
    setActive(LoadingBarLoop, true);
    // The messages set most of the start-up time: the fixed waits add up to 3.5 s and each message
    // adds 3 s, so two messages give 9.5 s before the scene load begins. An empty list goes
    // straight on.
    for (const std::string& message : LoadingMsgs) {
        showText(message);
        co_await WaitSeconds{3};
    }
    // The callback outlives this scene: it holds the service and the log, never this component.
    if (analytics)
        analytics->requestRemoteValues([analytics, log = &world().log()] { RemoteConfig::apply(*analytics, *log); });
    showText("LOADING AD");
    co_await WaitSeconds{1};
    // The manager is looked up again after each wait rather than kept in a local, since it could
    // be gone by the time the routine resumes.
    if (AdsManagerWrapper* ads = adManager()) ads->ShowAppOpen();
    setActive(LoadingBarLoop, false);
    if (Image* bar = LoadingBarOnce.get()) bar->object().setActive(true);
    showText("LOADING GAME 0%");
    if (Image* bar = LoadingBarOnce.get()) bar->fillAmount = 0;
    co_await WaitSeconds{1};
    if (AdsManagerWrapper* ads = adManager()) ads->ShowBanner(BannerPosition::BottomCenter);
    co_await WaitSeconds{0.5};
    OP = world().loadSceneAsync(Constants::GameScene);
    while (!OP->isDone) {
        showProgress(OP->progress);
        // Without this wait the loop would hold the thread and no frame could show the new
        // progress.
        co_await NextFrame{};
    }
}

void SplashScreen::showText(const std::string& text) {
    if (Text* label = LoadingText.get()) label->text = text;
}

void SplashScreen::showProgress(float loadProgress) {
    showText(progressText(loadProgress));
    if (Image* bar = LoadingBarOnce.get()) bar->fillAmount = LoadProgress::bar(loadProgress);
}

std::string SplashScreen::progressText(float loadProgress) {
    // The percentage goes through LoadProgress::bar first, as the fill amount does, so the number
    // and the bar agree.
    return "LOADING GAME " + std::to_string(LoadProgress::percent(LoadProgress::bar(loadProgress))) + "%";
}

} // namespace wr
