#pragma once
// Where each field stands in the game server's relay of another player's shot (code 17,
// reliable), written once here for the game server that fills it and the client that reads it.
// Positions count from byte 0 of the frame buffer (the command code; byte 1 N, bytes 2..5 the
// message id), since the client keeps the buffer's first 128 bytes as the record.
#include <cstddef>

namespace longshot::fire_relay_layout {

inline constexpr std::size_t kMessageIdAt = 2;
inline constexpr std::size_t kAfterIdAt = 6;  // where a writer's data after the id begins
inline constexpr std::size_t kFirePositionAt = 6;    // soldier index of the shooter
inline constexpr std::size_t kTargetPositionAt = 7;  // soldier index aimed at
inline constexpr std::size_t kHitAt = 8;             // 0: no soldier was struck
// The impact point: x, y, z, 16 bits each, hundredths with bit 15 the sign; (0, 0, 0) when the
// shot struck nothing within range.
inline constexpr std::size_t kImpactAt = 9;
// The shooter's camera Euler angles: x, y, z, 16 bits each, unsigned hundredths of a degree.
inline constexpr std::size_t kDirectionAt = 15;
inline constexpr std::size_t kEndAt = 21;  // one past the last byte read

// The shortest N that holds every field: a shorter frame is dropped.
inline constexpr std::size_t kMinDataLength = kEndAt - 2;

}  // namespace longshot::fire_relay_layout
