#pragma once
// The outside services of a run, as the game reaches them (World::app().services()): the ad
// mediation service, the event analytics service, the analytics service with remote
// configuration and the attribution service, each behind its interface in this folder. A null
// entry means the run has no such service; the game then leaves its calls out.
//
// `adScreen` is set only by a stand-in ad network whose ads the game draws itself, and `clock`
// is the time the services run on (the ad pacing's UTC clock); null: the system clock.
//
// The runner that makes the services owns them and keeps them alive while the world runs. Every
// callback of every service reaches the game on the main thread.
#include <chrono>

namespace wr {

class AdNetwork;
class AdScreen;
class AnalyticsService;
class Attribution;
class EventAnalytics;
class ServiceClock;

struct OutsideServices {
    AdNetwork* ads = nullptr;
    EventAnalytics* eventAnalytics = nullptr;
    AnalyticsService* analytics = nullptr;
    Attribution* attribution = nullptr;
    AdScreen* adScreen = nullptr;
    const ServiceClock* clock = nullptr;

    // UTC now on the services' clock.
    std::chrono::system_clock::time_point utcNow() const;
};

} // namespace wr
