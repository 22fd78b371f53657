#pragma once
// The verdict on a spelled word, apart from what the scene shows of it: first the length rule,
// then the dictionary; and what the verdict does to the level's coin reward.
//
// Length rule: with a minimum length m > 0 a word of fewer than m letters is not judged
// ("MINIMUM LENGTH : m"); with m = 0 only a one-letter word is ("TOO SHORT"). A judged word is
// valid when the dictionary has it. A valid word of w letters, with c level completer objects,
// activates completer min(w, c) (index min(w, c) - 1) and multiplies the reward by min(w, c);
// a rejected word halves the reward, rounding toward zero.
#include <functional>
#include <string>

namespace wr {

struct Verdict {
    enum class Kind { TooShort, Valid, Invalid };
    Kind kind = Kind::Invalid;
    std::string message;  // the length message of a word too short to judge
    int letters = 0;
};

class WordVerdict {
public:
    // `inDictionary` answers for the word as spelled (upper case); the dictionary lower-cases it.
    WordVerdict(int minWordLength, std::function<bool(const std::string&)> inDictionary)
        : minWordLength_(minWordLength), inDictionary_(std::move(inDictionary)) {}

    Verdict judge(const std::string& word) const;

    // The number of the completer a valid word chooses, from 1, and its reward multiplier;
    // 0 when the level has no completer.
    static int completerFor(int letters, int completers);
    // The reward after the verdict.
    static int rewardAfter(const Verdict& verdict, int reward, int completers);

private:
    int minWordLength_;
    std::function<bool(const std::string&)> inDictionary_;
};

} // namespace wr
