#pragma once
// `wordrunner --analytics`: the local analytics store as a table: how many reports of each
// service and name with the first and last time, then the last rows with their parameters.
#include <filesystem>
#include <ostream>
#include <string>

namespace wr {

// Prints the store at `file`; returns the exit code (1 when it cannot be read).
int printAnalytics(const std::filesystem::path& file, int lastRows, std::ostream& out);
// UTC milliseconds since 1970 as "YYYY-MM-DD HH:MM:SS.mmm".
std::string utcText(long long timeMs);

} // namespace wr
