#pragma once
// The records and frames the servers send, filled from named values through the message
// catalogue, for the fixtures and benchmarks that hand them to the client as the parser would.
// The wire tests keep their byte tables: they are what checks the catalogue itself.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WAKERx.h"
#include "ClientLibrary/WireCatalogue.h"
#include "network/BalancesRecord.h"
#include "network/FireRelayRecord.h"

namespace longshot::test {

// A balances record, set field by field.
struct Balances {
    BalancesBytes bytes{};

    Balances& Usd(int usd) { return Set(wire::balances::usd, usd); }
    Balances& Crystals(int crystals) { return Set(wire::balances::crystals, crystals); }
    Balances& EquippedGun(int type, int gunFromOne) {
        return Set(wire::balances::equippedGun[Item(type)], gunFromOne);
    }
    // The wear of gun `gunFromOne` of the type.
    Balances& Wear(int type, int gunFromOne, int wear) {
        return Set(wire::balances::gunWear[Item(7 * type + gunFromOne - 1)], wear);
    }
    // The upgrade mask of gun `gun` (from 0) of the type.
    Balances& Upgrades(int type, int gun, std::uint16_t mask) {
        return Set(wire::balances::gunUpgrades[Item(7 * type + gun)], mask);
    }
    Balances& Camo(int camo) { return Set(wire::balances::equippedCamo, camo); }
    Balances& Skills(int tactics, int mechanics) {
        Set(wire::balances::skillTactics, tactics);
        return Set(wire::balances::skillMechanics, mechanics);
    }
    BalancesRecord Record() const { return BalancesRecord::Read(bytes); }

private:
    static std::size_t Item(int index) { return static_cast<std::size_t>(index); }
    Balances& Set(wire::Field field, int value) {
        wire::Writer(bytes).U(field, static_cast<std::uint32_t>(value));
        return *this;
    }
};

// One player's block of a snapshot; by default a player in play at full health whom nobody is
// to take revenge on.
struct SnapshotBlock {
    int numberInRoom = 0;
    int positionInLevel = 0;
    int score = 0;
    int playerState = 1;
    int angleHorizontal = 0, angleVertical = 0;  // hundredths of a degree
    int flBinocular = 0;
    int kills = 0, deaths = 0;
    int hp = 100;
    int numberInRoomForRevenge = 255;
};

struct SnapshotHeader {
    int numberPlayers = -1;  // the number of blocks unless given
    int statusGameServer = 0;
    int time = 0;
};

// Writes a snapshot into the frame buffer `f` (code, N, header, blocks); the bytes past the
// blocks are left as they are.
inline void WriteSnapshot(std::span<std::uint8_t> f, std::span<const SnapshotBlock> blocks,
                          SnapshotHeader header = {}) {
    namespace at = wire::snapshot;
    wire::Writer frame(f);
    frame.U(wire::kCode, wake_code::kSnapshot);
    frame.U(wire::kLength, static_cast<std::uint32_t>(at::LengthFor(blocks.size())));
    frame.U(at::numberPlayers,
            static_cast<std::uint32_t>(header.numberPlayers < 0 ? blocks.size()
                                                                : header.numberPlayers));
    frame.U(at::statusGameServer, static_cast<std::uint32_t>(header.statusGameServer));
    frame.U(at::time, static_cast<std::uint32_t>(header.time));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        namespace in = at::block;
        const SnapshotBlock& b = blocks[i];
        wire::Writer block = frame.Item(at::players, i);
        block.U(in::numberInRoom, static_cast<std::uint32_t>(b.numberInRoom));
        block.U(in::positionInLevel, static_cast<std::uint32_t>(b.positionInLevel));
        block.I(in::score, b.score);
        block.U(in::playerState, static_cast<std::uint32_t>(b.playerState));
        block.U(in::angleHorizontal, static_cast<std::uint32_t>(b.angleHorizontal));
        block.U(in::angleVertical, static_cast<std::uint32_t>(b.angleVertical));
        block.U(in::flBinocular, static_cast<std::uint32_t>(b.flBinocular));
        block.U(in::kills, static_cast<std::uint32_t>(b.kills));
        block.U(in::deaths, static_cast<std::uint32_t>(b.deaths));
        block.U(in::hp, static_cast<std::uint32_t>(b.hp));
        block.U(in::numberInRoomForRevenge, static_cast<std::uint32_t>(b.numberInRoomForRevenge));
    }
}

// A snapshot frame buffer as the decoder leaves it; the bytes past the frame hold `stale`.
inline WakeFrameBuffer SnapshotFrame(std::span<const SnapshotBlock> blocks,
                                     SnapshotHeader header = {}, std::uint8_t stale = 0) {
    WakeFrameBuffer f;
    f.fill(stale);
    WriteSnapshot(f, blocks, header);
    return f;
}

inline WakeFrameBuffer SnapshotFrame(std::initializer_list<SnapshotBlock> blocks,
                                     SnapshotHeader header = {}, std::uint8_t stale = 0) {
    return SnapshotFrame(std::span(blocks.begin(), blocks.size()), header, stale);
}

// Another player's shot as the game server relays it.
struct FireRelay {
    int firePosition = 0, targetPosition = 0;
    int hit = 0;
    std::array<int, 3> impactPoint{};    // hundredths
    std::array<int, 3> shotDirection{};  // hundredths of a degree
};

// The first bytes of the relay's frame buffer, as the client keeps them; its message id 0.
inline FireRelayBytes FireRelayFrame(const FireRelay& relay) {
    namespace at = wire::fire_relay;
    FireRelayBytes r{};
    wire::Writer record(r);
    record.U(wire::kCode, wake_code::kFireRelay);
    record.U(wire::kLength, static_cast<std::uint32_t>(at::kMessage.minLength));
    record.U(at::firePosition, static_cast<std::uint32_t>(relay.firePosition));
    record.U(at::targetPosition, static_cast<std::uint32_t>(relay.targetPosition));
    record.U(at::hit, static_cast<std::uint32_t>(relay.hit));
    for (std::size_t axis = 0; axis < 3; ++axis) {
        record.SignMagnitude(at::impactPoint[axis], relay.impactPoint[axis]);
        record.U(at::shotDirection[axis], static_cast<std::uint32_t>(relay.shotDirection[axis]));
    }
    return r;
}

}  // namespace longshot::test
