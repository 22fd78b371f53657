/*
 * The on/off switch is tested once, in info and error, before they hand over to add; engineError
 * goes around both that switch and the echo flag.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace wr {

void Log::info(std::string_view text) {
    if (enabled_) add(LogLevel::Info, text);
}

void Log::error(std::string_view text) {
    if (enabled_) add(LogLevel::Error, text);
}

void Log::engineError(std::string_view text) {
    lines_.push_back({LogLevel::Error, std::string(text)});
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
}

void Log::add(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    if (echo_)
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                     static_cast<int>(text.size()), text.data());
}

// Compares whole lines, case included; part of a stored line does not match.
bool Log::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

} // namespace wr
