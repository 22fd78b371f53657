/*
 * Turns remote text values into two integer settings in Constants. For each setting readInto
 * fetches the text, has parseDecimal convert it, checks the range and only then writes the target,
 * so a refused value never leaves a setting half changed. The bool that readInto returns lets
 * apply decide whether to go on to the second setting.
 */
#include "services/RemoteConfig.h"

#include <charconv>

#include "core/Constants.h"
#include "platform/log/Log.h"
#include "platform/services/AnalyticsService.h"

namespace wr {

namespace {

// Reads `key` and stores it in `target` when it is a decimal integer in [min, max]; an error
// line otherwise. True when stored.
bool readInto(const AnalyticsService& service, Log& log, const std::string& key, const char* defaultText, int min,
              int max, int& target) {
    const std::string text = service.readRemoteValue(key, defaultText);
    const std::optional<int> value = RemoteConfig::parseDecimal(text);
    const std::string keeps = "; " + key + " stays " + std::to_string(target);
    if (!value) {
        log.engineError("remote configuration: \"" + key + "\" is \"" + text + "\", not a decimal integer" + keeps);
        return false;
    }
    if (*value < min || *value > max) {
        log.engineError("remote configuration: \"" + key + "\" is " + text + ", outside " + std::to_string(min) +
                        " to " + std::to_string(max) + keeps);
        return false;
    }
    target = *value;
    return true;
}

} // namespace

std::optional<int> RemoteConfig::parseDecimal(std::string_view text) {
    // from_chars accepts a leading minus but no plus, so the plus is removed here. "+7" becomes
    // "7", while "+-5" is refused because removing its plus would let it pass as -5.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: "12a" parses as 12 but stops before the end of the text, and
    // "99999999999" is consumed whole but reports a range error.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void RemoteConfig::apply(const AnalyticsService& service, Log& log) {
    if (!readInto(service, log, Constants::InterDelayKey, "20", 0, kMostInterDelay, Constants::InterDelay)) return;
    readInto(service, log, Constants::MinWordLengthKey, "3", 0, kLongestLevelWord, Constants::MinWordLength);
}

} // namespace wr
