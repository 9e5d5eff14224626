#pragma once
// Summaries of timing samples for the benchmarks' counters.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace longshot::bench {

// The p-th percentile (0..100) by the nearest-rank method; 0 for no samples.
inline double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(p / 100.0 * static_cast<double>(samples.size()) + 0.999999);
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

inline double Largest(const std::vector<double>& samples) {
    return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
}

}  // namespace longshot::bench
