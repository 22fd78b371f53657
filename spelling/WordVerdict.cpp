/*
 * Judges a word and works out the reward that follows. The length rule runs first, so the
 * dictionary is not asked about a word that is too short, and such a word leaves the reward
 * unchanged.
 */
#include "spelling/WordVerdict.h"

#include <algorithm>
#include <climits>

namespace wr {

Verdict WordVerdict::judge(const std::string& word) const {
    const int letters = static_cast<int>(word.size());
    if (minWordLength_ != 0 && letters < minWordLength_)
        return {Verdict::Kind::TooShort, "MINIMUM LENGTH : " + std::to_string(minWordLength_), letters};
    if (minWordLength_ == 0 && letters == 1) return {Verdict::Kind::TooShort, "TOO SHORT", letters};
    return {inDictionary_(word) ? Verdict::Kind::Valid : Verdict::Kind::Invalid, "", letters};
}

int WordVerdict::completerFor(int letters, int completers) { return std::max(0, std::min(letters, completers)); }

int WordVerdict::rewardAfter(const Verdict& verdict, int reward, int completers) {
    switch (verdict.kind) {
    case Verdict::Kind::Valid: {
        // Multiplied as long long so that a large product can be capped at INT_MAX; a reward of 50
        // with 5 letters and 3 completers becomes 150.
        const long long multiplied = static_cast<long long>(reward) * completerFor(verdict.letters, completers);
        return multiplied > INT_MAX ? INT_MAX : static_cast<int>(multiplied);
    }
    case Verdict::Kind::Invalid:
        return reward / 2;
    case Verdict::Kind::TooShort:
        break;
    }
    return reward;
}

} // namespace wr
