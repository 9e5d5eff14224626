#pragma once
// The snapshot's positions under their older names, for the test fixtures and benchmarks that
// fill snapshots byte by byte. Every position is the catalogue's (WireCatalogue.h); positions
// count from byte 0 of the frame buffer.
#include <cstddef>

#include "ClientLibrary/WireCatalogue.h"

namespace longshot::snapshot_layout {

namespace at = wire::snapshot;
namespace in_block = wire::snapshot::block;
inline constexpr std::size_t kDataAt = wire::kDataAt;
inline constexpr std::size_t kNumberPlayersAt = at::numberPlayers.at;
inline constexpr std::size_t kStatusGameServerAt = at::statusGameServer.at;
inline constexpr std::size_t kTimeAt = at::time.at;
inline constexpr std::size_t kFirstBlockAt = at::players.at, kBlockSize = at::players.width;
inline constexpr std::size_t kMaxPlayers = at::kMaxPlayers;

// Within a player block.
inline constexpr std::size_t kSlotAt = in_block::numberInRoom.at;
inline constexpr std::size_t kPositionAt = in_block::positionInLevel.at;
inline constexpr std::size_t kScoreAt = in_block::score.at;
inline constexpr std::size_t kPlayerStateAt = in_block::playerState.at;
inline constexpr std::size_t kAngleHorizontalAt = in_block::angleHorizontal.at;
inline constexpr std::size_t kAngleVerticalAt = in_block::angleVertical.at;
inline constexpr std::size_t kBinocularAt = in_block::flBinocular.at;
inline constexpr std::size_t kKillsAt = in_block::kills.at, kDeathsAt = in_block::deaths.at;
inline constexpr std::size_t kHpAt = in_block::hp.at;
inline constexpr std::size_t kRevengeAt = in_block::numberInRoomForRevenge.at;

constexpr std::size_t DataLength(std::size_t players) {
    return at::LengthFor(players);
}

}  // namespace longshot::snapshot_layout
