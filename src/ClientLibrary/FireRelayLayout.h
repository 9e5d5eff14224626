#pragma once
// The fire relay's positions under their older names, for the benchmark that fills relays byte by
// byte. Every position is the catalogue's (WireCatalogue.h), counted from byte 0 of the frame
// buffer.
#include <cstddef>

#include "ClientLibrary/WireCatalogue.h"

namespace longshot::fire_relay_layout {

namespace at = wire::fire_relay;
inline constexpr std::size_t kMessageIdAt = wire::kMessageId.at;
inline constexpr std::size_t kAfterIdAt = wire::kAfterIdAt;
inline constexpr std::size_t kFirePositionAt = at::firePosition.at;
inline constexpr std::size_t kTargetPositionAt = at::targetPosition.at;
inline constexpr std::size_t kHitAt = at::hit.at;
inline constexpr std::size_t kImpactAt = at::impactPoint.at;
inline constexpr std::size_t kDirectionAt = at::shotDirection.at;
inline constexpr std::size_t kEndAt = at::shotDirection.end();
inline constexpr std::size_t kMinDataLength = at::kMessage.minLength;

}  // namespace longshot::fire_relay_layout
