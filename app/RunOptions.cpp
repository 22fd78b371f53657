/*
 * Turns the command line into a RunOptions and checks the values the parser library is not asked
 * to check. parseRunOptions binds options to fields of a local RunOptions, so a field keeps its
 * default when its option is absent, and CLI11 fills in the rest. Preferences and the window size
 * arrive as plain text and are converted after the parse, the preferences through
 * parsePrefSetting, which tries an integer first and a float second. The first bad value ends the
 * work with a message, exit code 2 and no options.
 */
#include "app/RunOptions.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <climits>
#include <cmath>
#include <iostream>

#include <CLI/CLI.hpp>

namespace wr {

namespace {

// A finite decimal float and nothing else: no spaces, sign "+", hexadecimal or out-of-range value
// (strtof, as float std::from_chars is missing from some standard libraries).
std::optional<float> parseFloat(const std::string& text) {
    // strtof itself skips leading spaces and takes a plus sign and hexadecimal, so these forms
    // have to be turned away before the call.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+' ||
        text.find_first_of("xX") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so a leftover ERANGE
    // would make a good number look bad.
    errno = 0;
    const float f = std::strtof(text.c_str(), &end);
    // The end pointer must reach the end of the text, which refuses "1.5abc". 1e39 is too large
    // for a float and gives ERANGE, while "inf" and "nan" parse without an error and are stopped
    // by isfinite.
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(f)) return std::nullopt;
    return f;
}

} // namespace

std::optional<PrefSetting> parsePrefSetting(const std::string& text, std::string& problem) {
    // Filled in before anything is checked, so it holds text even on success: callers must go by
    // the returned optional, not by whether problem is empty.
    problem = "\"" + text + "\" is not KEY=VALUE with an integer or float value";
    // The last equals sign splits the text, so a key may contain one itself: "a=b=3" gives key
    // "a=b" and value 3. An empty key or an empty value is refused.
    const auto eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 >= text.size()) return std::nullopt;
    PrefSetting p;
    p.key = text.substr(0, eq);
    const std::string v = text.substr(eq + 1);
    const char* b = v.data();
    const char* e = v.data() + v.size();
    int i = 0;
    // Only an integer that uses up the whole value counts. For "1.5" from_chars stops at the
    // point, so the text goes on to the float attempt. The value is not empty here, so text with
    // no digits cannot leave r.ptr at the end.
    if (auto r = std::from_chars(b, e, i); r.ptr == e) {
        // from_chars reads past all the digits even when the number does not fit, so 99999999999
        // arrives here. Without this return it would fall through and be accepted as a rounded
        // float.
        if (r.ec == std::errc::result_out_of_range) {
            problem = "\"" + text + "\": " + v + " is outside the integer range of the store (" +
                      std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ")";
            return std::nullopt;
        }
        p.isInt = true;
        p.intValue = i;
        return p;
    }
    if (auto f = parseFloat(v)) {
        p.isInt = false;
        p.floatValue = *f;
        return p;
    }
    return std::nullopt;
}

// CLI11 keeps references to the locals bound below, so they must stay alive until app.parse has
// run. An empty result means the caller has nothing to run and exitCode says how to leave.
std::optional<RunOptions> parseRunOptions(int argc, char** argv, int& exitCode) {
    RunOptions o;
    CLI::App app{"wordrunner: a 3D track-runner word game.\n"
                 "Without --headless it opens the game window; with --headless it runs without one\n"
                 "at a fixed frame time (reproducible), for tests, benchmarks and the autoplay bot."};
    app.get_formatter()->column_width(34);
    std::vector<std::string> prefTexts;
    std::string size;
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_option("--scene", o.scene, "Scene to open (default: the game's first scene)");
    app.add_option("--assets", o.assets, "Content folder (default: the game's own Assets)");
    // The range keeps the frame time above zero, so a fixed step always moves game time forward.
    app.add_option("--dt", o.dt, "Fixed frame time in seconds (default 1/60)")->check(CLI::Range(0.0001, 1.0));
    // frames and seconds are optionals: a given 0 passes the check and stays distinct from no
    // limit at all.
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds, "Stop after T seconds of game time")->check(CLI::NonNegativeNumber);
    app.add_option("--input", o.inputFile,
                   "Script of inputs replayed at given frames (one JSON object a line; see README)")
        ->check(CLI::ExistingFile);
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the preference store and the local analytics store\n"
                   "(default: $WORDRUNNER_DATA_DIR, else $XDG_DATA_HOME/wordrunner or ~/.local/share/wordrunner)");
    app.add_option("--set-pref", prefTexts, "KEY=VALUE: write an integer or float preference before the first frame (repeatable)");
    app.add_option("--seed", o.seed, "Seed of the random source (default 1)");
    app.add_flag("--dev", o.dev, "Development mode: the game's log is on");
    app.add_option("--report", o.reportFile,
                   "At exit, write a JSON report: scene, frames, game time, preferences, log, analytics;\n"
                   "with --autoplay also outcome, letters, lettersHeld, template, shownLevel, timeTaken, coins\n"
                   "(of the last level) and levels (template, shownLevel, outcome, word, reward, coinsCredited,\n"
                   "coinsAfter of each level played)");
    app.add_option("--dump-scene", o.dumpScene, "Print the named scene as loaded (all declared fields) and exit");
    app.add_option("--list-buttons", o.listButtons,
                   "Print every button of the named scene (the path an input script clicks, its file id, what it calls) and exit");
    app.add_flag("--autoplay", o.autoplay,
                 "The bot plays the level: presses play, slides toward letters, away from hurdles and\n"
                 "blockers, spells the longest word its letters allow and checks it; headless, the run ends\n"
                 "once the last level's outcome is known (unless --frames/--seconds). Without --data-dir it\n"
                 "plays on a throwaway data folder, so the player's own save is never touched");
    app.add_flag("--buy-characters", o.buyCharacters,
                 "With --autoplay: on a level's menu, buy the cheapest character not owned that the coins pay for,\n"
                 "in the character panel, before playing");
    app.add_option("--save-journal", o.saveJournal,
                   "Write every transaction of the preference store to FILE as it happens (one JSON object a line:\n"
                   "{\"saving\": {...}} before it begins, {\"saved\": true} once it committed); for the kill test");
    app.add_option("--levels", o.levels, "With --autoplay: levels to play in a row, through the next-level button (default 1)")
        ->check(CLI::PositiveNumber);
    app.add_option("--remote-config", o.remoteConfig,
                   "JSON file of the remote configuration, read again whenever it changes\n"
                   "(default: remote-config.json in the data folder)");
    app.add_option("--ad-settings", o.adSettings,
                   "Settings file of the local ad network (default: Assets/Settings/AdNetwork.json)");
    app.add_flag("--analytics", o.analytics,
                 "Print the local analytics store of the data folder (counts by service and name, first and\n"
                 "last time, the last rows with their parameters) and exit");
    app.add_option("--analytics-rows", o.analyticsRows, "With --analytics: how many of the last rows (default 20)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", o.screenshot, "Window: write a PNG of the last frame at exit");
    app.add_flag("--stats", o.stats, "Window: print frame-time p50, p95, p99 and the slowest frame at exit");
    app.add_flag("--uncapped", o.uncapped,
                 "Window: no 60-frames-a-second cap and no vsync, frames as fast as they come (to measure with --stats)");
    app.add_option("--size", size, "Window: size WxH (default 540x960)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help through an exception too. exit prints the help or the error and
        // returns 0 for help; its various non-zero codes are folded into the single 2 promised for
        // usage errors.
        exitCode = app.exit(e) == 0 ? 0 : 2;
        return std::nullopt;
    }
    // Settings are kept in the order given, and a repeated key is added again rather than merged.
    for (const auto& t : prefTexts) {
        std::string problem;
        auto p = parsePrefSetting(t, problem);
        if (!p) {
            std::cerr << "--set-pref: " << problem << "\n"
                      << "Run with --help for more information.\n";
            exitCode = 2;
            return std::nullopt;
        }
        o.prefs.push_back(*p);
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0;
        // "540x960" fills all three fields, while "540x" fills only two and is refused. Each side
        // must lie between 100 and 8192, both included.
        if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 100 || h < 100 ||
            w > 8192 || h > 8192) {
            std::cerr << "--size: \"" << size << "\" is not WxH (for example 540x960)\n";
            exitCode = 2;
            return std::nullopt;
        }
        o.width = w;
        o.height = h;
    }
    // Derived rather than given by an option of its own, so it has to be set after the parse, when
    // headless has its final value.
    o.fixedTime = o.headless;
    exitCode = 0;
    return o;
}

} // namespace wr
