#pragma once
// Where each field stands in the game server's relay of a bot's shot (code 23, reliable), written
// once here for the game server that fills it and the client that reads it. Positions count from
// the first byte after the message id (frame-buffer byte 6), as the client keeps the record.
#include <cstddef>

namespace longshot::bot_fire_layout {

inline constexpr std::size_t kAfterIdAt = 6;  // frame-buffer position of the record's byte 0
inline constexpr std::size_t kFirePositionAt = 0;    // soldier index of the shooting bot
inline constexpr std::size_t kTargetPositionAt = 1;  // soldier index aimed at
inline constexpr std::size_t kHitAt = 2;             // 0: a miss
inline constexpr std::size_t kRecordLength = 3;

// The shortest N that holds every field (the id's four bytes and the record): a shorter frame
// is dropped.
inline constexpr std::size_t kMinDataLength = 4 + kRecordLength;

}  // namespace longshot::bot_fire_layout
