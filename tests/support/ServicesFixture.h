#pragma once
// A world with every game component type and the local outside services on a stepped clock, as
// a headless run has them: each frame first moves the services' time to the game's, then steps
// the world. The event store and the remote-configuration file live in the test's data folder.
// `assets` is a content folder (the test's own temporary one by default, or the game's Assets).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "game/GameComponents.h"
#include "platform/app/Application.h"
#include "platform/app/MainThreadQueue.h"
#include "platform/services/EventStore.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalEventAnalytics.h"
#include "platform/services/LocalServices.h"
#include "tests/support/TestWorld.h"

namespace wr::test {

// Ads that come quickly and a banner that pays only when shown, so tests count exact reports.
inline AdNetworkSettings quickAds() {
    AdNetworkSettings s;
    s.initializeSeconds = 0.5;
    s.loadSeconds = 1.0;
    s.closeAfterSeconds = 3.0;
    s.rewardedSeconds = 5.0;
    s.bannerRefreshSeconds = 0;
    return s;
}

inline AnalyticsSettings quickAnalytics() {
    AnalyticsSettings s;
    s.dependencyCheckSeconds = 0.2;
    s.remoteFetchSeconds = 0.5;
    s.remotePollSeconds = 1.0;
    return s;
}

class ServicesWorld {
public:
    explicit ServicesWorld(AdNetworkSettings ads = quickAds(), AnalyticsSettings analytics = quickAnalytics(),
                           std::filesystem::path assets = {})
        : tw([](ComponentRegistry& r) { registerGameComponents(r); }, std::move(assets)) {
        LocalServicesConfig config;
        config.dataDir = dataDir();
        config.clock = ServiceClock::Mode::Stepped;
        config.adSettings = std::move(ads);
        config.analyticsSettings = std::move(analytics);
        MainThreadQueue& mainThread = tw.world->mainThread();
        Log& log = tw.world->log();
        services = std::make_unique<LocalServices>(
            config, [&mainThread](std::function<void()> task) { mainThread.post(std::move(task)); },
            [&log](const std::string& error) { log.engineError(error); });
        tw.world->app().setServices(services->services());
    }
    ~ServicesWorld() { services->stop(); }

    std::filesystem::path dataDir() const { return tw.temp.path() / "data"; }
    void writeRemoteConfig(const std::string& json) { std::ofstream(dataDir() / "remote-config.json") << json; }

    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            services->advanceTo(tw.world->time().time);
            tw.world->step(dt);
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // Frames until the game time reaches `t` seconds.
    void until(double t) {
        while (tw.world->time().time + 1e-6 < t) frames(1);
    }
    double now() const { return tw.world->time().time; }

    // Every report of this launch, in order, as "service kind name".
    std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (const StoredReport& r : rows()) out.push_back(r.service + " " + r.kind + " " + r.name);
        return out;
    }
    std::vector<StoredReport> rows() {
        services->store().flush();
        std::string error;
        auto all = EventStore::read(services->store().file(), error);
        EXPECT_EQ(error, "");
        return all;
    }
    LocalAdNetwork& network() { return services->adNetwork(); }
    std::optional<ScreenAd> adOnScreen() { return network().fullScreenAd(); }
    // Closes the full-screen ad once its close button is there (at most 5 s later).
    void closeAd() {
        for (int i = 0; i < 6 * 60 && adOnScreen() && !adOnScreen()->closable; ++i) frames(1);
        network().closeFullScreenAd();
        frames(1);
    }

    std::unique_ptr<LocalServices> services;  // declared first: it goes after the world
    TestWorld tw;
};

} // namespace wr::test
