// The game server's datagram handling under libFuzzer. Each input is a run of records
//   [selector] [length] [length bytes]
// selector bits 0-1: the sender (0, 1: the two players' own endpoints; 2, 3: strangers);
// bit 2: put a player's prefix in front (bit 3 picks which); bits 4-7: the clock moves on by
// that many 20 ms steps first, the battles ticking on the way.
// After the run, player 0 must still be served: a plain state frame from its endpoint gets its
// snapshot with the next tick, whatever came from elsewhere, as long as its battle runs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "ClientLibrary/WAKERx.h"
#include "ClientLibrary/WAKETx.h"
#include "game/GameRooms.h"

using namespace longshot;
using namespace longshot::server;

namespace {

struct NullSink : BattleResultSink {
    void ApplyBattleResult(const BattleResult&) override {}
};

const BattleLevels& Levels() {
    // Ten positions on a ring, as the levels' files place them (within the wire's +-327.67).
    static const BattleLevels levels = [] {
        BattleLevels l;
        for (auto& spots : l)
            for (int i = 0; i < 10; ++i)
                spots.push_back({120.0f * std::cos(i * 0.628f), 2.0f, 120.0f * std::sin(i * 0.628f),
                                 36.0f * i});
        return l;
    }();
    return levels;
}

asio::ip::udp::endpoint Sender(int k) {
    static const asio::ip::udp::endpoint senders[4] = {
        {asio::ip::make_address_v4("10.0.0.1"), 40000},
        {asio::ip::make_address_v4("10.0.0.2"), 40001},
        {asio::ip::make_address_v4("10.0.0.1"), 40002},  // player 0's address, another port
        {asio::ip::make_address_v4("10.9.9.9"), 5000},
    };
    return senders[k & 3];
}

constexpr std::uint8_t kPrefix[2][2] = {{0x51, 0x01}, {0x51, 0x02}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NullSink sink;
    int toPlayer0 = 0;
    bool snapshotToPlayer0 = false;
    GameRooms rooms(
        Levels(), std::chrono::seconds(3600),
        [&](const asio::ip::udp::endpoint& to, std::span<const std::uint8_t> datagram) {
            // Everything we send decodes cleanly, frame by frame.
            WAKERx decoder;
            bool snapshot = false;
            const auto result = decoder.DataReceived(datagram, [&](const WakeFrameBuffer& f) {
                if (f[0] == 3) snapshot = true;
            });
            if (result.badCrcFrames || result.cutFrames || result.overflow ||
                result.goodFrames == 0)
                std::abort();
            if (to == Sender(0)) {
                ++toPlayer0;
                snapshotToPlayer0 = snapshotToPlayer0 || snapshot;
            }
        },
        sink);
    RoomPlan room;
    room.gameType = 4;
    for (int k = 0; k < 2; ++k) {
        QueuedPlayer p;
        p.accountId = k + 1;
        p.portPrefix = {kPrefix[k][0], kPrefix[k][1]};
        p.gameType = room.gameType;
        p.dollars = 150;
        p.crystals = 7;
        p.endpoint = Sender(k);
        room.humans[k] = p;
    }
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    rooms.AddRoom(room, now);

    std::size_t at = 0;
    std::vector<std::uint8_t> datagram;
    while (at + 2 <= size) {
        const std::uint8_t selector = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        for (int step = 0; step < (selector >> 4); ++step) {
            now += std::chrono::milliseconds(20);
            rooms.Tick(now);
        }
        datagram.clear();
        if (selector & 4)
            datagram.assign(kPrefix[(selector >> 3) & 1], kPrefix[(selector >> 3) & 1] + 2);
        datagram.insert(datagram.end(), data + at + 2, data + at + 2 + length);
        rooms.OnDatagram(datagram, Sender(selector & 3), now);
        at += 2 + length;
    }

    // Player 0 still served, unless its battle is over (abandoned by silence counts).
    const bool running = !rooms.battles().empty() && !rooms.battles().front()->Ended();
    now += std::chrono::milliseconds(10);
    rooms.Tick(now);
    const std::uint8_t state[5] = {0x10, 0x20, 0x00, 0x30, 1};
    datagram.assign(kPrefix[0], kPrefix[0] + 2);
    const auto frame = WAKETx::Frame(2, state);
    datagram.insert(datagram.end(), frame.begin(), frame.end());
    rooms.OnDatagram(datagram, Sender(0), now);
    snapshotToPlayer0 = false;
    for (int step = 0; step < 12; ++step) {
        now += std::chrono::milliseconds(10);
        rooms.Tick(now);
    }
    if (running && !snapshotToPlayer0) std::abort();
    return 0;
}
