#include "platform/math/Random.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace longshot {

namespace {
// Two generators made within one clock tick still get different seeds.
std::uint32_t ClockSeed() {
    static std::atomic<std::uint32_t> made{0};
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32) ^
           (made.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B9u);
}
}  // namespace

Random::Random() : Random(ClockSeed()) {}

Random::Random(std::uint32_t seed) : engine_(seed) {}

void Random::Seed(std::uint32_t seed) {
    engine_.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span can reach 2^32 - 1 (INT_MIN .. INT_MAX), so it is counted unsigned.
    const std::uint32_t span =
        static_cast<std::uint32_t>(maxExclusive) - static_cast<std::uint32_t>(minInclusive);
    // Multiply-and-shift with rejection of the short last stripe: unbiased, one word per draw
    // almost always.
    std::uint64_t product = std::uint64_t{NextWord()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t{NextWord()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::uint32_t>(minInclusive) +
                            static_cast<std::uint32_t>(product >> 32));
}

float Random::value() {
    return static_cast<float>(NextWord() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float minInclusive, float maxExclusive) {
    if (!(maxExclusive > minInclusive)) return minInclusive;
    const float f = minInclusive + (maxExclusive - minInclusive) * value();
    // Rounding can land on the upper end for wide ranges; keep it half-open.
    return f < maxExclusive ? f : std::nextafter(maxExclusive, minInclusive);
}

}  // namespace longshot
