#pragma once
// What the local analytics services do, from their settings file (Assets/Settings/Analytics.json):
//
//   {"dependencyStatus": "Available",   the answer of the event analytics' dependency check: one of
//                                       the names of DependencyStatus (anything else makes the
//                                       game leave that service out for the run)
//    "dependencyCheckSeconds": 0.2,     how long the check takes
//    "remoteFetchSeconds": 0.5,         from the request of the remote values to their first delivery
//    "remotePollSeconds": 1.0}          how often the remote-configuration file is looked at again
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services/EventAnalytics.h"

namespace wr {

struct AnalyticsSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    double dependencyCheckSeconds = 0.2;
    double remoteFetchSeconds = 0.5;
    double remotePollSeconds = 1.0;

    // The settings of a file; on a problem, `error` names the file and the field and the
    // defaults are returned.
    static AnalyticsSettings load(const std::filesystem::path& file, std::string& error);
    // The same from the text of such a file; `shown` names it in the error.
    static AnalyticsSettings fromText(std::string_view text, const std::string& shown, std::string& error);
};

} // namespace wr
