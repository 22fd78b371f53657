#pragma once
// The JSON report written at exit (--report): active scene, frames run, game time, every stored
// preference, the log lines, the reports in the local analytics store, the character on screen,
// and what the bot saw.
#include <filesystem>
#include <map>
#include <string>

namespace wr {

struct Game;

struct RunSummary {
    long long frames = 0;
    std::map<std::string, std::string> extra;       // flat text values (bot: outcome, letters ...)
    std::map<std::string, double> extraNumbers;     // numeric values (bot: template, shown level ...)
};

bool writeReport(const std::filesystem::path& file, Game& game, const RunSummary& summary, std::string& error);

} // namespace wr
