#pragma once
// The game server's snapshot of the battle (code 3, sent every tick, not reliable): the clock,
// whether the battle has ended, and one block per player in the room. The whole 256-byte frame
// buffer is kept, since the score table reads the blocks from the bytes itself.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ClientLibrary/WAKERx.h"
#include "ClientLibrary/WireCatalogue.h"

namespace longshot {

using SnapshotBytes = WakeFrameBuffer;

struct SnapshotPlayerBlock {
    int numberInRoom = 0;               // the player's slot, key of the room roster
    int positionInLevel = 0;            // firing position, and the soldier standing there
    int score = 0;                      // signed
    int playerState = 0;                // 1: in play; anything else: out of play
    std::uint16_t angleHorizontal = 0;  // hundredths of a degree, as that player's client sent it
    std::uint16_t angleVertical = 0;
    int flBinocular = 0;  // 1 binoculars, 0 the scope
    int kills = 0;
    int deaths = 0;
    int hp = 0;
    int numberInRoomForRevenge = 0;  // for the local player: the slot to take revenge on

    bool inPlay() const { return playerState == 1; }

    // One block, from the snapshot or from the score table's copy of it; a field past the bytes
    // reads 0.
    static SnapshotPlayerBlock Read(std::span<const std::uint8_t> block);
};

struct SnapshotRecord {
    static constexpr std::size_t kBlockSize = wire::snapshot::players.width;  // for the score table
    static constexpr std::size_t kFirstBlockAt = wire::snapshot::players.at;  // likewise
    // A room holds five players: a snapshot claiming more is read for five. Blocks past the
    // frame's own length are stale bytes of the buffer and are not read at all.
    static constexpr std::size_t kMaxBlocks = wire::snapshot::kMaxPlayers;

    SnapshotBytes bytes{};
    int numberPlayers = 0;     // as sent; blocks() holds the blocks actually read
    int statusGameServer = 0;  // 0 while the battle runs; anything else: it has ended
    int time = 0;              // the battle clock
    std::array<SnapshotPlayerBlock, kMaxBlocks> players{};
    std::size_t playerCount = 0;  // numberPlayers, at most kMaxBlocks, within the frame

    static SnapshotRecord Read(const SnapshotBytes& snapshot);
    // Where the frame in the buffer ends: byte 1 is N, so the frame ends after byte N + 1, and
    // what lies beyond is an earlier frame's. Never past the buffer.
    static std::size_t FrameEnd(const SnapshotBytes& snapshot) {
        return std::min<std::size_t>(std::size_t{snapshot[wire::kLength.at]} + wire::kDataAt,
                                     snapshot.size());
    }

    bool battleOver() const { return statusGameServer != 0; }
    std::span<const SnapshotPlayerBlock> blocks() const { return {players.data(), playerCount}; }
};

}  // namespace longshot
