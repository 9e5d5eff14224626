#pragma once
// The repair price worked by hand, for the store that shows it and the master that charges it:
// wear w of maximum m on a gun of price p costs w / m x 0.5 x p, truncated, at least 1; a gun
// worn to its maximum or past it costs half its price.
#include <cstdint>

namespace longshot::test {

struct RepairPriceCase {
    std::int32_t wear, maximumWear, price, expected;
};

inline constexpr RepairPriceCase kRepairPriceCases[] = {
    {30, 100, 1000, 150},   // 0.3 x 0.5 x 1000
    {99, 100, 1000, 495},   // just short of the maximum: still the share
    {1, 100, 50, 1},        // 0.25 truncates to 0: at least 1
    {100, 100, 1000, 500},  // at the maximum: half the price
    {100, 100, 999, 499},   // half, truncated
    {120, 100, 1001, 500},  // past the maximum
};

}  // namespace longshot::test
