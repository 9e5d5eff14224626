#pragma once
// The sign-magnitude 16-bit encoding of battle positions (hundredths of a unit, bit 15 the sign).
#include <cstdint>

namespace longshot {

class Utilities {
public:
    // v is the position times 100, truncated. The magnitude saturates at 32767 (±327.67 units):
    // a larger one would otherwise spill into the sign bit and turn a far point into a near one
    // on the other side.
    static std::int32_t SetMinusFlagIfRequired(std::int32_t v);

    // Reverses it: bit 15 set gives minus the low 15 bits, anything else is returned unchanged.
    static std::int32_t SetMinusIfRequired(std::int32_t field);
};

}  // namespace longshot
