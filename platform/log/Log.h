#pragma once
// The game's log: info and error lines, switchable off, with an in-memory sink that tests
// and the headless report read. Lines also go to stderr when echo is on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wr {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void info(std::string_view text);
    void error(std::string_view text);

    // When off, every line of the game (errors included) is dropped.
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    // Echo accepted lines to stderr (the desktop and headless runners turn this on in --dev).
    void setEcho(bool on) { echo_ = on; }

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

    // Engine problems (a broken file, a refused resource name) that must be seen even when the
    // game's log is off: they are kept in the sink and always echoed to stderr.
    void engineError(std::string_view text);

private:
    void add(LogLevel level, std::string_view text);
    bool enabled_ = true;
    bool echo_ = false;
    std::vector<LogLine> lines_;
};

} // namespace wr
