#pragma once
// The coin reward of a level: ConstantFactor * n + n ^ ProgressionFactor for shown level n,
// computed in single precision and rounded half to even (level 1 gives 31, level 10 gives 306).
namespace wr {

class LevelReward {
public:
    static int forLevel(int shownLevel);
};

} // namespace wr
