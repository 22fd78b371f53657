#pragma once
// The JSON report written at exit (--report): active scene, frames run, game time, every stored
// preference, the log lines, the reports in the local analytics store, the character on screen,
// and what the bot saw.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace wr {

struct Game;

// One level the bot played to its end.
struct LevelResult {
    int templateNumber = 0;
    int shownLevel = 0;
    std::string outcome;      // "complete", "wrong word", "lost: ..."
    std::string word;         // what it spelled (empty when the level ended before spelling)
    int reward = 0;           // the level's reward after the verdict
    int coinsCredited = 0;    // by the reward payout
    int coinsAfter = 0;       // the balance once the payout landed
    bool doubleReward = false;  // the reward was paid a second time, after a rewarded ad
    // At the level's end, since the run began: game time and real time, in seconds, and the
    // process's resident memory in megabytes (for the soak, tools/soak).
    double gameSeconds = 0;
    double wallSeconds = 0;
    double residentMB = 0;
};

struct RunSummary {
    long long frames = 0;
    std::vector<LevelResult> levels;                // bot: every level played, in order
    std::map<std::string, std::string> extra;       // flat text values (bot: outcome, letters ...)
    std::map<std::string, double> extraNumbers;     // numeric values (bot: template, shown level ...)
};

bool writeReport(const std::filesystem::path& file, Game& game, const RunSummary& summary, std::string& error);

} // namespace wr
