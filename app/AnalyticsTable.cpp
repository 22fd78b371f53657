/*
 * Reads the whole store into memory, then prints a summary line, one line for each pair of service
 * and name, and finally the newest rows in full. A single pass over the rows gathers the launches,
 * the tallies and the width of the name column before any table is printed, so both tables share
 * that width. First and last times come from the order of the rows, not from comparing times.
 */
#include "app/AnalyticsTable.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <utility>

#include "platform/services/EventStore.h"

namespace wr {

namespace {

struct Tally {
    long long count = 0;
    long long first = 0, last = 0;
};

// Text already at or over the width comes back whole, so a long value shifts its line instead of
// being cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

} // namespace

std::string utcText(long long timeMs) {
    // The division drops the milliseconds, which strftime cannot print; they are appended from the
    // remainder. 1500 gives second 1 and ".500", so 1970-01-01 00:00:01.500.
    const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &utc);
    char ms[8];
    std::snprintf(ms, sizeof ms, ".%03lld", timeMs % 1000);
    return std::string(buf) + ms;
}

int printAnalytics(const std::filesystem::path& file, int lastRows, std::ostream& out) {
    std::string error;
    const std::vector<StoredReport> rows = EventStore::read(file, error);
    if (!error.empty()) {
        out << "wordrunner: " << error << "\n";
        return 1;
    }
    out << "Local analytics store " << file.string() << "\n";
    // Also guards the front() and back() calls below, which need at least one row.
    if (rows.empty()) {
        out << "no reports yet\n";
        return 0;
    }
    std::set<long long> launches;
    std::map<std::pair<std::string, std::string>, Tally> tallies;
    std::size_t nameWidth = 4;
    for (const StoredReport& r : rows) {
        launches.insert(r.launch);
        Tally& t = tallies[{r.service, r.name}];
        // The old count is tested, so only a pair's first row sets its first time. Rows at 10, 20
        // and 30 end as count 3, first 10, last 30.
        if (t.count++ == 0) t.first = r.timeMs;
        t.last = r.timeMs;
        nameWidth = std::max(nameWidth, r.name.size());
    }
    out << rows.size() << " reports from " << launches.size() << " launches, " << utcText(rows.front().timeMs)
        << " to " << utcText(rows.back().timeMs) << " UTC\n\n";
    out << padded("service", 16) << padded("name", nameWidth + 2) << padded("count", 8) << padded("first", 25)
        << "last\n";
    for (const auto& [key, t] : tallies)
        out << padded(key.first, 16) << padded(key.second, nameWidth + 2) << padded(std::to_string(t.count), 8)
            << padded(utcText(t.first), 25) << utcText(t.last) << "\n";
    // A negative lastRows is raised to 0 before the cast, since -1 as an unsigned size would
    // select every row. With 5 rows, asking for 20 shows 5 and asking for 2 starts at index 3.
    const std::size_t shown = std::min(rows.size(), static_cast<std::size_t>(std::max(lastRows, 0)));
    if (shown == 0) return 0;
    out << "\nThe last " << shown << " reports:\n";
    out << padded("sequence", 10) << padded("time (UTC)", 25) << padded("launch", 8) << padded("service", 16)
        << padded("kind", 13) << padded("name", nameWidth + 2) << "parameters\n";
    for (std::size_t i = rows.size() - shown; i < rows.size(); ++i) {
        const StoredReport& r = rows[i];
        out << padded(std::to_string(r.sequence), 10) << padded(utcText(r.timeMs), 25)
            << padded(std::to_string(r.launch), 8) << padded(r.service, 16) << padded(r.kind, 13)
            << padded(r.name, nameWidth + 2) << r.parameters << "\n";
    }
    return 0;
}

} // namespace wr
