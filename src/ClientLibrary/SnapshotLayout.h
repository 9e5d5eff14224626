#pragma once
// Where each field stands in the game server's snapshot frame (code 3, every tick, not reliable),
// written once here for the game server that fills it and the client that reads it. Positions
// count from byte 0 of the frame buffer (the command code; byte 1 is N, the data starts at
// byte 2), since the client keeps the whole buffer. Multi-byte fields are big-endian.
#include <cstddef>

namespace longshot::snapshot_layout {

inline constexpr std::size_t kDataAt = 2;  // the first byte after the code and N
inline constexpr std::size_t kNumberPlayersAt = 2;
inline constexpr std::size_t kStatusGameServerAt = 3;  // 0 while the battle runs
inline constexpr std::size_t kTimeAt = 4;              // the battle clock
inline constexpr std::size_t kFirstBlockAt = 5, kBlockSize = 14;  // one block per player
inline constexpr std::size_t kMaxPlayers = 5;                     // a room holds five

// Within a player block.
inline constexpr std::size_t kSlotAt = 0, kPositionAt = 1;
inline constexpr std::size_t kScoreAt = 2;  // signed 16 bits
inline constexpr std::size_t kPlayerStateAt = 4;  // 1: in play
inline constexpr std::size_t kAngleHorizontalAt = 5, kAngleVerticalAt = 7;  // 16 bits each
inline constexpr std::size_t kBinocularAt = 9, kKillsAt = 10, kDeathsAt = 11, kHpAt = 12;
inline constexpr std::size_t kRevengeAt = 13;

// N of a snapshot carrying `players` blocks.
constexpr std::size_t DataLength(std::size_t players) {
    return kFirstBlockAt - kDataAt + kBlockSize * players;
}

}  // namespace longshot::snapshot_layout
