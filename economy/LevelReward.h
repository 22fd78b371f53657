#pragma once
// The coin reward of a level: ConstantFactor * n + n ^ ProgressionFactor for shown level n,
// computed in single precision and rounded half to even (level 1 gives 31, level 10 gives 306),
// held at the largest int for levels no one reaches; 0 for a level number below 1.
namespace wr {

class LevelReward {
public:
    static int forLevel(int shownLevel);
};

} // namespace wr
