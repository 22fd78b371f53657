#pragma once
// The remote-configuration callback of the start-up (called each time the remote values were
// updated, also during a level): "InterDelay" (default text "20") into Constants::InterDelay,
// then "MinWordLength" (default text "3") into Constants::MinWordLength, each parsed as a decimal
// integer.
//
// A text that is not a decimal integer, or a value outside its sane range (InterDelay from 0 to
// a day in seconds, MinWordLength from 0 to the longest word a level's letters can spell), is
// refused with one error line naming the key and the text. As in the design, a refused
// InterDelay ends the callback (both values stay), a refused MinWordLength leaves only it as it
// was.
#include <optional>
#include <string_view>

namespace wr {

class AnalyticsService;
class Log;

struct RemoteConfig {
    static constexpr int kMostInterDelay = 24 * 60 * 60;
    // Level 6 holds 12 letters, the most of any level.
    static constexpr int kLongestLevelWord = 12;

    static void apply(const AnalyticsService& service, Log& log);
    // A whole text of an optional sign and decimal digits that fits an int.
    static std::optional<int> parseDecimal(std::string_view text);
};

} // namespace wr
