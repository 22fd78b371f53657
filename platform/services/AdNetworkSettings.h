#pragma once
// What the local ad network does, from its settings file (Assets/Settings/AdNetwork.json):
//
//   {"networkName": "LocalAds",     the network named in the ad information of every ad
//    "initializeSeconds": 0.5,      from initialize() to the initialised notification
//    "loadSeconds": 1.0,            from a load request to the ad being ready (or not filled)
//    "fillRate": 1.0,               the share of loads that bring an ad (0: no fill at all)
//    "failedLoads": 0,              the first this many loads fail whatever the fill rate
//    "closeAfterSeconds": 3,        interstitial and app-open: when their close button appears
//    "rewardedSeconds": 5,          rewarded: the countdown to the reward
//    "bannerRefreshSeconds": 30,    a shown banner pays again this often (0: only when shown)
//    "ecpm": {"INTER": 8, "REWARDED": 15, "APPOPEN": 6, "BANNER": 0.5, "MREC": 1.5},
//                                   US dollars per thousand impressions; one impression pays ecpm/1000
//    "seed": 7}                     of the fill decisions
//
// No ad may trap the player: closeAfterSeconds and rewardedSeconds are at most 5 seconds (a
// rewarded ad can be closed at any moment, without its reward before the countdown ends).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace wr {

struct AdNetworkSettings {
    static constexpr double kMostSecondsOnScreen = 5.0;

    std::string networkName = "LocalAds";
    double initializeSeconds = 0.5;
    double loadSeconds = 1.0;
    double fillRate = 1.0;
    int failedLoads = 0;
    double closeAfterSeconds = 3.0;
    double rewardedSeconds = 5.0;
    double bannerRefreshSeconds = 30.0;
    std::map<std::string, double> ecpm{{"INTER", 8.0}, {"REWARDED", 15.0}, {"APPOPEN", 6.0}, {"BANNER", 0.5},
                                       {"MREC", 1.5}};
    int seed = 7;
    // False after a settings problem: the network then fills no ad and shows no banner.
    bool servesAds = true;

    // The settings of a file; on a problem, `error` names the file and the field, and the
    // settings returned serve no ads.
    static AdNetworkSettings load(const std::filesystem::path& file, std::string& error);
    // The same from the text of such a file; `shown` names it in the error.
    static AdNetworkSettings fromText(std::string_view text, const std::string& shown, std::string& error);
    // Revenue of one impression of a format, in US dollars.
    double revenue(const std::string& format) const;
};

} // namespace wr
