/*
 * Turns the raw bytes of a battle snapshot into a SnapshotRecord: the header fields first, then
 * one block per player. The block count is settled before any block is read, so the loop stays
 * inside both the frame and the fixed player array.
 */
#include "network/SnapshotRecord.h"

#include <algorithm>

#include "ClientLibrary/SnapshotLayout.h"
#include "network/ReceivedBytes.h"

namespace longshot {

using namespace snapshot_layout;

namespace {

SnapshotPlayerBlock ReadBlock(std::span<const std::uint8_t> block) {
    using namespace received;
    SnapshotPlayerBlock b;
    b.numberInRoom = Byte(block, kSlotAt);
    b.positionInLevel = Byte(block, kPositionAt);
    // The score is the one field read as signed, so it can go below zero.
    b.score = I16(block, kScoreAt);
    b.playerState = Byte(block, kPlayerStateAt);
    b.angleHorizontal = static_cast<std::uint16_t>(U16(block, kAngleHorizontalAt));
    b.angleVertical = static_cast<std::uint16_t>(U16(block, kAngleVerticalAt));
    b.flBinocular = Byte(block, kBinocularAt);
    b.kills = Byte(block, kKillsAt);
    b.deaths = Byte(block, kDeathsAt);
    b.hp = Byte(block, kHpAt);
    b.numberInRoomForRevenge = Byte(block, kRevengeAt);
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
    const std::size_t frameEnd = FrameEnd(snapshot);
    const std::size_t blocksInFrame =
        frameEnd > kFirstBlockAt ? (frameEnd - kFirstBlockAt) / kBlockSize : 0;
    // The smallest of three limits wins: 7 players claimed in a frame with room for 3 whole blocks
    // gives 3. A partial block at the end is dropped by the division.
    r.playerCount = std::min({static_cast<std::size_t>(r.numberPlayers), kMaxBlocks, blocksInFrame});
    const std::span<const std::uint8_t> all(snapshot);
    for (std::size_t p = 0; p < r.playerCount; ++p) {
        r.players[p] = ReadBlock(all.subspan(kFirstBlockAt + kBlockSize * p, kBlockSize));
    }
    return r;
}

}  // namespace longshot
