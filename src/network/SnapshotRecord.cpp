/*
 * Decodes a snapshot's raw bytes into plain fields: SnapshotRecord::Read takes the header, works
 * out how many player blocks can be read, and passes each block's bytes to
 * SnapshotPlayerBlock::Read.
 */
#include "network/SnapshotRecord.h"

#include <algorithm>

namespace longshot {

SnapshotPlayerBlock SnapshotPlayerBlock::Read(std::span<const std::uint8_t> block) {
    namespace layout = wire::snapshot::block;
    const wire::Reader in(block);
    auto read = [&](wire::Field f) { return static_cast<int>(in.U(f)); };
    SnapshotPlayerBlock b;
    b.numberInRoom = read(layout::numberInRoom);
    b.positionInLevel = read(layout::positionInLevel);
    // The score is read as signed, unlike the other fields of the block, so it can be negative.
    b.score = in.I(layout::score);
    b.playerState = read(layout::playerState);
    b.angleHorizontal = static_cast<std::uint16_t>(in.U(layout::angleHorizontal));
    b.angleVertical = static_cast<std::uint16_t>(in.U(layout::angleVertical));
    b.flBinocular = read(layout::flBinocular);
    b.kills = read(layout::kills);
    b.deaths = read(layout::deaths);
    b.hp = read(layout::hp);
    b.numberInRoomForRevenge = read(layout::numberInRoomForRevenge);
    return b;
}

SnapshotRecord SnapshotRecord::Read(const SnapshotBytes& snapshot) {
    namespace layout = wire::snapshot;
    const wire::Reader in(snapshot);
    SnapshotRecord r;
    r.bytes = snapshot;
    r.numberPlayers = static_cast<int>(in.U(layout::numberPlayers));
    r.statusGameServer = static_cast<int>(in.U(layout::statusGameServer));
    r.time = static_cast<int>(in.U(layout::time));
    // A frame ending at or before the first block yields 0 blocks; without that test the unsigned
    // subtraction would wrap to a huge count.
    const std::size_t frameEnd = FrameEnd(snapshot);
    const std::size_t blocksInFrame =
        frameEnd > kFirstBlockAt ? (frameEnd - kFirstBlockAt) / kBlockSize : 0;
    // The smallest limit wins: a header claiming 10 players in a frame with room for 3 whole
    // blocks gives 3, and numberPlayers still says 10.
    r.playerCount = std::min({static_cast<std::size_t>(r.numberPlayers), kMaxBlocks, blocksInFrame});
    for (std::size_t p = 0; p < r.playerCount; ++p)
        r.players[p] = SnapshotPlayerBlock::Read(in.Bytes(layout::players[p]));
    return r;
}

}  // namespace longshot
