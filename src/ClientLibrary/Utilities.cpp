/*
 * Passes both position conversions to the wire helpers, so the sign rule lives in one place.
 */
#include "ClientLibrary/Utilities.h"

#include "ClientLibrary/WireField.h"

namespace longshot {

std::int32_t Utilities::SetMinusFlagIfRequired(std::int32_t v) {
    return wire::ToSignMagnitude(v);
}

std::int32_t Utilities::SetMinusIfRequired(std::int32_t field) {
    return wire::FromSignMagnitude(field);
}

}  // namespace longshot
