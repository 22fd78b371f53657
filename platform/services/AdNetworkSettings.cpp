#include "platform/services/AdNetworkSettings.h"

#include "platform/services/SettingsReader.h"

namespace wr {

AdNetworkSettings AdNetworkSettings::load(const std::filesystem::path& file, std::string& error) {
    AdNetworkSettings s;
    SettingsReader r(file);
    r.text("networkName", s.networkName);
    r.number("initializeSeconds", s.initializeSeconds, 0, 3600);
    r.number("loadSeconds", s.loadSeconds, 0, 3600);
    r.number("fillRate", s.fillRate, 0, 1);
    r.integer("failedLoads", s.failedLoads, 0, 1000000);
    r.number("closeAfterSeconds", s.closeAfterSeconds, 0, kMostSecondsOnScreen);
    r.number("rewardedSeconds", s.rewardedSeconds, 0, kMostSecondsOnScreen);
    r.number("bannerRefreshSeconds", s.bannerRefreshSeconds, 0, 86400);
    r.numbers("ecpm", s.ecpm, {"INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"}, 0, 10000);
    r.integer("seed", s.seed, 0, 2147483647);
    r.noOtherFields();
    if (r.ok() && s.networkName.empty()) error = file.string() + ": field \"networkName\" must not be empty";
    else error = r.error();
    if (!error.empty()) {
        s = AdNetworkSettings{};
        s.servesAds = false;
        s.fillRate = 0;
        error += "; the local ad network serves no ads";
    }
    return s;
}

double AdNetworkSettings::revenue(const std::string& format) const {
    auto it = ecpm.find(format);
    return it == ecpm.end() ? 0.0 : it->second / 1000.0;
}

} // namespace wr
