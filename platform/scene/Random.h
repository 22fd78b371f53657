#pragma once
// The seedable uniform random source of the world; one per world, so runs are reproducible.
#include <cstdint>
#include <random>

namespace wr {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Uniform in [0, 1].
    float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }
    // Uniform float in [lo, hi].
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    // Uniform int in [lo, hi): the upper bound is excluded.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi - 1)(gen_);
    }

private:
    std::mt19937_64 gen_;
};

} // namespace wr
