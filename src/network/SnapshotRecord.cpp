#include "network/SnapshotRecord.h"

#include <algorithm>

#include "network/ReceivedBytes.h"

namespace longshot {

namespace {

constexpr std::size_t kNumberPlayersAt = 2, kStatusGameServerAt = 3, kTimeAt = 4;

// Offsets within a player block.
constexpr std::size_t kSlot = 0, kPosition = 1, kScore = 2, kPlayerState = 4;
constexpr std::size_t kAngleHorizontal = 5, kAngleVertical = 7, kBinocular = 9;
constexpr std::size_t kKills = 10, kDeaths = 11, kHp = 12, kRevenge = 13;

SnapshotPlayerBlock ReadBlock(std::span<const std::uint8_t> block) {
    using namespace received;
    SnapshotPlayerBlock b;
    b.numberInRoom = Byte(block, kSlot);
    b.positionInLevel = Byte(block, kPosition);
    b.score = I16(block, kScore);
    b.playerState = Byte(block, kPlayerState);
    b.angleHorizontal = static_cast<std::uint16_t>(U16(block, kAngleHorizontal));
    b.angleVertical = static_cast<std::uint16_t>(U16(block, kAngleVertical));
    b.flBinocular = Byte(block, kBinocular);
    b.kills = Byte(block, kKills);
    b.deaths = Byte(block, kDeaths);
    b.hp = Byte(block, kHp);
    b.numberInRoomForRevenge = Byte(block, kRevenge);
    return b;
}

}  // namespace

SnapshotRecord SnapshotRecord::Read(const SnapshotBytes& snapshot) {
    using namespace received;
    SnapshotRecord r;
    r.bytes = snapshot;
    r.numberPlayers = Byte(snapshot, kNumberPlayersAt);
    r.statusGameServer = Byte(snapshot, kStatusGameServerAt);
    r.time = Byte(snapshot, kTimeAt);
    r.playerCount = std::min<std::size_t>(static_cast<std::size_t>(r.numberPlayers), kMaxBlocks);
    const std::span<const std::uint8_t> all(snapshot);
    for (std::size_t p = 0; p < r.playerCount; ++p) {
        r.players[p] = ReadBlock(all.subspan(kFirstBlockAt + kBlockSize * p, kBlockSize));
    }
    return r;
}

}  // namespace longshot
