/*
 * Reads the analytics settings from a file or a given string through one shared read(). After a
 * problem the caller gets the complete defaults and a message, not a mix of read and default
 * values.
 */
#include "platform/services/AnalyticsSettings.h"

#include "platform/services/SettingsReader.h"

namespace wr {

namespace {

AnalyticsSettings read(SettingsReader& r, std::string& error) {
    AnalyticsSettings s;
    // Starts as the default's name, so text left unchanged maps back to the default in the loop
    // below.
    std::string status(dependencyStatusName(s.dependencyStatus));
    r.choice("dependencyStatus", status,
             {"Available", "UnavailableDisabled", "UnavailableMissing", "UnavailableUpdateRequired", "UnavailableOther"});
    r.number("dependencyCheckSeconds", s.dependencyCheckSeconds, 0, 3600);
    r.number("remoteFetchSeconds", s.remoteFetchSeconds, 0, 3600);
    // The lower bound is 0.05 and not 0, so a poll interval of zero is out of range.
    r.number("remotePollSeconds", s.remotePollSeconds, 0.05, 3600);
    r.noOtherFields();
    if (!r.ok()) {
        error = r.error() + "; the built-in analytics settings are used";
        return AnalyticsSettings{};
    }
    for (DependencyStatus d : {DependencyStatus::Available, DependencyStatus::UnavailableDisabled,
                               DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableUpdateRequired,
                               DependencyStatus::UnavailableOther})
        if (dependencyStatusName(d) == status) s.dependencyStatus = d;
    return s;
}

} // namespace

AnalyticsSettings AnalyticsSettings::load(const std::filesystem::path& file, std::string& error) {
    SettingsReader r(file);
    return read(r, error);
}

AnalyticsSettings AnalyticsSettings::fromText(std::string_view text, const std::string& shown, std::string& error) {
    SettingsReader r(shown, text);
    return read(r, error);
}

} // namespace wr
