#pragma once
// The command line of `wordrunner`. This is the contract tests and tools build on: keep it stable.
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wr {

struct PrefSetting {
    std::string key;
    bool isInt = true;
    int intValue = 0;
    float floatValue = 0;
};

struct RunOptions {
    bool headless = false;
    std::string scene;       // empty: the game's first scene
    std::string assets;      // empty: the game's own Assets folder
    float dt = 1.0f / 60.0f;
    // Every frame steps dt and the outside services follow the game's clock (headless runs, and
    // the browser's when its address gives a frame time): the same inputs give the same run.
    bool fixedTime = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string inputFile;
    std::string dataDir;     // empty: the player's data folder
    std::vector<PrefSetting> prefs;
    unsigned long long seed = 1;
    bool dev = false;
    std::string reportFile;
    std::string dumpScene;
    std::string listButtons;
    bool autoplay = false;
    int levels = 1;          // with autoplay: levels played in a row
    bool buyCharacters = false;  // with autoplay: buys a character before a level when it can
    std::string saveJournal;     // every transaction of the preference store, written as it happens
    std::string remoteConfig;  // empty: <data folder>/remote-config.json
    std::string adSettings;    // empty: Assets/Settings/AdNetwork.json
    bool analytics = false;    // print the local analytics store and exit
    int analyticsRows = 20;
    // Window only.
    std::string screenshot;
    bool stats = false;
    bool uncapped = false; // no frame cap and no vsync
    int width = 540, height = 960;
    // When the process began running the game (for the time to the first frame).
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Parses argv. On --help prints the usage and returns 0 in exitCode; on a usage error prints it
// and returns 2. Returns nothing then; the options otherwise.
std::optional<RunOptions> parseRunOptions(int argc, char** argv, int& exitCode);
// "KEY=VALUE" with an integer or a float value; nothing when malformed, with the reason in
// `problem`. A whole number outside the store's integer range (int) is refused, never stored as
// a float.
std::optional<PrefSetting> parsePrefSetting(const std::string& text, std::string& problem);

} // namespace wr
