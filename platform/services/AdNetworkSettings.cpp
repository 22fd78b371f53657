/*
 * Turns settings text, from a file or a given string, into an AdNetworkSettings. Both ways in
 * share read(), which states the accepted range beside each field. One problem discards the values
 * already read, so a caller gets either the full settings or defaults that serve no ads.
 */
#include "platform/services/AdNetworkSettings.h"

#include "platform/services/SettingsReader.h"

namespace wr {

namespace {

AdNetworkSettings read(SettingsReader& r, const std::string& shown, std::string& error) {
    using S = AdNetworkSettings;
    S s;
    r.text("networkName", s.networkName);
    r.number("initializeSeconds", s.initializeSeconds, 0, 3600);
    r.number("loadSeconds", s.loadSeconds, 0, 3600);
    r.number("fillRate", s.fillRate, 0, 1);
    r.integer("failedLoads", s.failedLoads, 0, 1000000);
    r.number("closeAfterSeconds", s.closeAfterSeconds, 0, S::kMostSecondsOnScreen);
    r.number("rewardedSeconds", s.rewardedSeconds, 0, S::kMostSecondsOnScreen);
    r.number("bannerRefreshSeconds", s.bannerRefreshSeconds, 0, 86400);
    r.numbers("ecpm", s.ecpm, {"INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"}, 0, 10000);
    r.integer("seed", s.seed, 0, 2147483647);
    r.noOtherFields();
    if (r.ok() && s.networkName.empty()) error = shown + ": field \"networkName\" must not be empty";
    else error = r.error();
    if (!error.empty()) {
        // The reset comes first, because the defaults it brings back serve ads and fill at a rate
        // of 1.
        s = S{};
        s.servesAds = false;
        s.fillRate = 0;
        error += "; the local ad network serves no ads";
    }
    return s;
}

} // namespace

AdNetworkSettings AdNetworkSettings::load(const std::filesystem::path& file, std::string& error) {
    SettingsReader r(file);
    return read(r, file.string(), error);
}

AdNetworkSettings AdNetworkSettings::fromText(std::string_view text, const std::string& shown, std::string& error) {
    SettingsReader r(shown, text);
    return read(r, shown, error);
}

// An ecpm of 8 gives 8 / 1000 = 0.008 dollars; a format with no entry pays nothing.
double AdNetworkSettings::revenue(const std::string& format) const {
    auto it = ecpm.find(format);
    return it == ecpm.end() ? 0.0 : it->second / 1000.0;
}

} // namespace wr
