#pragma once
// The one source of random draws for game code: misfire and jam rolls, the damage spread, the
// sway factor. Each component that draws owns one generator; by default it is seeded from the
// clock, and a test gives it a seed so that the draws (and so the odds built on them) repeat.
//
// The mapping from the generator's words to a range is our own rather than the standard
// library's distributions, whose algorithms differ between library versions: the same seed
// gives the same draws everywhere.
#include <cstdint>
#include <random>

namespace longshot {

class Random {
public:
    // Seeded from the clock.
    Random();
    explicit Random(std::uint32_t seed);

    // Starts the sequence again from `seed`.
    void Seed(std::uint32_t seed);

    // An integer n with minInclusive <= n < maxExclusive, every value equally likely. An empty
    // range (maxExclusive <= minInclusive) gives minInclusive and draws nothing.
    int Range(int minInclusive, int maxExclusive);
    // A float f with minInclusive <= f < maxExclusive; an empty range gives minInclusive.
    float Range(float minInclusive, float maxExclusive);
    // A float in [0, 1), in steps of 2^-24.
    float value();

private:
    std::uint32_t NextWord() { return static_cast<std::uint32_t>(engine_()); }
    std::mt19937 engine_;
};

}  // namespace longshot
