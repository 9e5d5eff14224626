/*
 * Converts between a signed number and a field with its sign in bit 15: -5 becomes 0x8005 and
 * back.
 */
#include "ClientLibrary/Utilities.h"

namespace longshot {

std::int32_t Utilities::SetMinusFlagIfRequired(std::int32_t v) {
    constexpr std::int64_t kMaxMagnitude = 0x7FFF;
    // Widened first, because negating the lowest int32 would overflow.
    std::int64_t magnitude = v < 0 ? -static_cast<std::int64_t>(v) : v;
    if (magnitude > kMaxMagnitude) magnitude = kMaxMagnitude;
    return static_cast<std::int32_t>(v < 0 ? (magnitude | 0x8000) : magnitude);
}

std::int32_t Utilities::SetMinusIfRequired(std::int32_t field) {
    if (field & 0x8000) return -(field & 0x7FFF);
    return field;
}

}  // namespace longshot
