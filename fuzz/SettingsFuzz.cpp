// Fuzz target: the ad network's and the analytics' settings files. Any text gives settings or
// an error naming the file, never a crash; settings that load lie within their ranges (no ad
// keeps the player more than five seconds), and settings with a problem serve no ads.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/services/AdNetworkSettings.h"
#include "platform/services/AnalyticsSettings.h"

namespace {

void checkAds(const std::string& text) {
    std::string error;
    const wr::AdNetworkSettings s = wr::AdNetworkSettings::fromText(text, "AdNetwork.json", error);
    if (!error.empty()) {
        WR_FUZZ_CHECK(error.starts_with("AdNetwork.json"), error.c_str());
        WR_FUZZ_CHECK(!s.servesAds && s.fillRate == 0, "settings with a problem serve no ads");
        return;
    }
    WR_FUZZ_CHECK(s.servesAds && !s.networkName.empty(), "settings that load serve ads");
    WR_FUZZ_CHECK(s.fillRate >= 0 && s.fillRate <= 1, "fill rate");
    WR_FUZZ_CHECK(s.closeAfterSeconds >= 0 && s.closeAfterSeconds <= wr::AdNetworkSettings::kMostSecondsOnScreen, "close");
    WR_FUZZ_CHECK(s.rewardedSeconds >= 0 && s.rewardedSeconds <= wr::AdNetworkSettings::kMostSecondsOnScreen, "reward");
    for (double v : {s.initializeSeconds, s.loadSeconds, s.bannerRefreshSeconds})
        WR_FUZZ_CHECK(std::isfinite(v) && v >= 0, "times");
    WR_FUZZ_CHECK(s.failedLoads >= 0 && s.seed >= 0, "counts");
    for (const auto& [format, ecpm] : s.ecpm) WR_FUZZ_CHECK(std::isfinite(ecpm) && ecpm >= 0, format.c_str());
}

void checkAnalytics(const std::string& text) {
    std::string error;
    const wr::AnalyticsSettings s = wr::AnalyticsSettings::fromText(text, "Analytics.json", error);
    if (!error.empty()) WR_FUZZ_CHECK(error.starts_with("Analytics.json"), error.c_str());
    WR_FUZZ_CHECK(s.remotePollSeconds >= 0.05 && std::isfinite(s.remotePollSeconds), "poll");
    WR_FUZZ_CHECK(s.remoteFetchSeconds >= 0 && s.dependencyCheckSeconds >= 0, "times");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkAds(text);
    checkAnalytics(text);
    return 0;
}
