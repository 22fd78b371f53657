#pragma once
// The hint: each press reveals the next letter of the level's word, exactly as stored, up to
// the whole word; it never touches the word being spelled.
#include <string>

namespace wr {

class HintLetters {
public:
    // Appends letter `revealed` of `word` to `line` and counts it; false, changing nothing,
    // once the whole word is shown.
    static bool revealNext(const std::string& word, int& revealed, std::string& line);
};

} // namespace wr
