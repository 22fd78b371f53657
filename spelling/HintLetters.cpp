/*
 * Copies one letter per call, with the caller's counter as the only progress kept between calls.
 */
#include "spelling/HintLetters.h"

namespace wr {

bool HintLetters::revealNext(const std::string& word, int& revealed, std::string& line) {
    if (revealed < 0 || revealed >= static_cast<int>(word.size())) return false;
    line += word[static_cast<std::size_t>(revealed)];
    ++revealed;
    return true;
}

} // namespace wr
