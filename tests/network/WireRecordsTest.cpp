// The game server's records read by the client: a battle of the reference server writes its
// snapshots, fire relays and bot shots with its own code, the datagrams are decoded as the
// client's socket does, handed to NetworkControl's game-data handler and read with the client's
// readers. A field that one side puts where the other does not look shows here.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "ClientLibrary/Client.h"
#include "ClientLibrary/MessageId.h"
#include "ClientLibrary/WAKERx.h"
#include "ClientLibrary/WAKETx.h"
#include "game/Battle.h"
#include "network/NetworkFixture.h"

namespace longshot {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

class WireRecords : public test::NetworkFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(server::LoadBattleLevels(server::DefaultBattleLevelsDirectory(), levels), "");
        server::RoomPlan room;
        room.gameType = 7;  // silver mid range: bots hit more often than in bronze
        for (int k = 0; k < 2; ++k) {
            server::QueuedPlayer p;
            p.accountId = 10 + k;
            p.portPrefix = {0x40, static_cast<std::uint8_t>(k)};
            p.gameType = room.gameType;
            room.humans[k] = p;
        }
        battle = std::make_unique<server::Battle>(room, levels[1], 60s, now, 7);
        for (int k = 0; k < 2; ++k) {
            ASSERT_TRUE(battle->AcceptSource(k, Endpoint(k)));
            Reliable(k, 18, {});  // the level is loaded
        }
        Advance(200ms);
    }

    static asio::ip::udp::endpoint Endpoint(int k) {
        return {asio::ip::make_address_v4("127.0.3.10"), static_cast<std::uint16_t>(41000 + k)};
    }

    void Reliable(int k, std::uint8_t code, Bytes args) {
        Bytes data(4);
        WriteMessageId(std::span<std::uint8_t, 4>(data.data(), 4), ++nextId[k]);
        data.insert(data.end(), args.begin(), args.end());
        const Bytes frame = WAKETx::Frame(code, data);
        WAKERx decoder;
        decoder.DataReceived(frame, [&](const WakeFrameBuffer& f) {
            return battle->OnFrame(k, f, now);
        });
        battle->FlushImmediate(k, Recorder());
    }

    server::SendDatagram Recorder() {
        return [this](const asio::ip::udp::endpoint& to, std::span<const std::uint8_t> d) {
            // Whole frame buffers, as the client's decoder hands them to its parser.
            WAKERx decoder;
            decoder.DataReceived(d, [&](const WakeFrameBuffer& f) {
                received[to.port() - 41000].push_back(f);
            });
        };
    }

    void Advance(std::chrono::milliseconds by) {
        for (const SteadyTime end = now + by; now < end;) {
            now += 10ms;
            battle->Tick(now, Recorder(), results);
        }
    }

    // A request made by the client's own builder, numbered after the fixture's last one for that
    // slot, handed to the battle as its socket would.
    void FromClient(int k, const std::function<void(Client&)>& build) {
        Client client("10.0.0.1", 100, false, false, ClientOptions::Offline());
        client.countRUDP = nextId[k];
        build(client);
        std::vector<std::uint8_t> frames;
        {
            std::lock_guard lock(client.sendRUDPLock);
            for (const auto& [id, message] : client.dictRUDP) {
                frames.insert(frames.end(), message.data.begin(), message.data.end());
                nextId[k] = id;
            }
        }
        WAKERx decoder;
        decoder.DataReceived(frames,
                             [&](const WakeFrameBuffer& f) { return battle->OnFrame(k, f, now); });
        battle->FlushImmediate(k, Recorder());
    }

    std::vector<WakeFrameBuffer> Frames(int k, std::uint8_t code) {
        std::vector<WakeFrameBuffer> out;
        for (const WakeFrameBuffer& f : received[k])
            if (f[0] == code) out.push_back(f);
        return out;
    }

    struct NoResults : server::BattleResultSink {
        void ApplyBattleResult(const server::BattleResult&) override {}
    } results;
    using SteadyTime = server::SteadyTime;
    server::BattleLevels levels;
    SteadyTime now = std::chrono::steady_clock::now();
    std::unique_ptr<server::Battle> battle;
    std::map<int, std::int64_t> nextId;
    std::map<int, std::vector<WakeFrameBuffer>> received;
};

TEST_F(WireRecords, SnapshotBlocksCarryEverySlotAsTheServerKeepsIt) {
    // Player 0 aims somewhere of its own; the bots get placed over the first seconds.
    const Bytes state = WAKETx::Frame(2, Bytes{0x46, 0x50, 0x01, 0x2C, 0});
    WAKERx decoder;
    decoder.DataReceived(state, [&](const WakeFrameBuffer& f) { return battle->OnFrame(0, f, now); });
    Advance(2500ms);

    auto& network = InBattle(CreateNetwork());
    const auto snapshots = Frames(1, 3);
    ASSERT_FALSE(snapshots.empty());
    network.OnReceiveGameDataHandler(snapshots.back());
    ASSERT_TRUE(network.flReceiveNewDataSnapshot);
    const SnapshotRecord r = SnapshotRecord::Read(network.inputDataSnapshot);

    EXPECT_EQ(r.numberPlayers, 5);
    EXPECT_EQ(r.statusGameServer, 0);
    EXPECT_EQ(r.time, 150 - 60 + 2);  // 2.7 s of a 60 s battle on a clock that counts from 150
    ASSERT_EQ(r.blocks().size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const auto& s = battle->slot(k);
        const auto& b = r.blocks()[k];
        EXPECT_EQ(b.numberInRoom, k);
        EXPECT_EQ(b.positionInLevel, s.position) << k;
        EXPECT_EQ(b.inPlay(), s.inPlay) << k;
        EXPECT_EQ(b.hp, s.hp) << k;
        EXPECT_EQ(b.angleHorizontal, s.angleHorizontal) << k;
        EXPECT_EQ(b.angleVertical, s.angleVertical) << k;
        EXPECT_EQ(b.flBinocular, s.binocular) << k;
        EXPECT_EQ(b.numberInRoomForRevenge, s.revenge) << k;
    }
    EXPECT_EQ(r.blocks()[0].angleHorizontal, 0x4650);
    EXPECT_EQ(r.blocks()[0].angleVertical, 0x012C);
}

TEST_F(WireRecords, AnotherPlayersShotReachesTheEffectsAsFired) {
    const int target = battle->slot(1).position;
    // Player 0 hits player 1's head at (1.00, 2.00, -3.00), camera angles (10, 200, 0.5).
    Reliable(0, 3,
             {static_cast<std::uint8_t>(target), 0, 100, 10, 0x00, 100, 0x00, 200, 0x81, 0x2C,
              0x03, 0xE8, 0x4E, 0x20, 0x00, 0x32});
    Advance(100ms);

    auto& network = InBattle(CreateNetwork());
    const auto relays = Frames(1, 17);
    ASSERT_EQ(relays.size(), 1u);
    network.OnReceiveGameDataHandler(relays[0]);
    const auto relay = network.TakeFireRelay();
    ASSERT_TRUE(relay);
    EXPECT_EQ(relay->firePosition, battle->slot(0).position);
    EXPECT_EQ(relay->targetPosition, target);
    EXPECT_EQ(relay->hit, 1);
    EXPECT_FLOAT_EQ(relay->impactPoint.x, 1.0f);
    EXPECT_FLOAT_EQ(relay->impactPoint.y, 2.0f);
    EXPECT_FLOAT_EQ(relay->impactPoint.z, -3.0f);
    EXPECT_FLOAT_EQ(relay->shotDirection.x, 10.0f);
    EXPECT_FLOAT_EQ(relay->shotDirection.y, 200.0f);
    EXPECT_FLOAT_EQ(relay->shotDirection.z, 0.5f);
    EXPECT_GE(relay->length, 19);
    EXPECT_TRUE(Frames(0, 17).empty());  // the shooter draws its own shot
}

TEST_F(WireRecords, ABotsShotNamesItsPositionAndItsTargets) {
    Advance(20s);  // bots shoot every three to six seconds
    const auto shots = Frames(0, 23);
    ASSERT_FALSE(shots.empty());
    auto& network = InBattle(CreateNetwork());
    std::vector<int> botPositions, humanPositions;
    for (int k = 0; k < 5; ++k)
        (k < 2 ? humanPositions : botPositions).push_back(battle->slot(k).position);
    bool anyHit = false;
    for (const WakeFrameBuffer& f : shots) {
        network.OnReceiveGameDataHandler(f);
        const auto shot = network.TakeFireBot();
        ASSERT_TRUE(shot);
        // Bots are not moved and humans keep their positions here, so both lie where they are now.
        EXPECT_NE(std::find(botPositions.begin(), botPositions.end(), shot->firePosition),
                  botPositions.end())
            << shot->firePosition;
        EXPECT_NE(std::find(humanPositions.begin(), humanPositions.end(), shot->targetPosition),
                  humanPositions.end())
            << shot->targetPosition;
        EXPECT_TRUE(shot->hit == 0 || shot->hit == 1);
        anyHit = anyHit || shot->hit == 1;
    }
    EXPECT_TRUE(anyHit) << shots.size() << " shots";
}

// The client's builders against the battle's reads, and back through the relay to the client's
// reader: a field one side writes where the other does not look shows here.
TEST_F(WireRecords, TheClientsShotsReachTheBattleAndComeBackToTheOthersAsFired) {
    const int target = battle->slot(1).position;
    const int hpBefore = battle->slot(1).hp;
    FromClient(0, [&](Client& c) {
        c.Fire(target, 1, 100, 40, 1.5f, -2.25f, 300.0f, 12.5f, 350.0f, 0.25f);
    });
    const auto& spot = levels[1][static_cast<std::size_t>(target)];
    FromClient(0, [&](Client& c) { c.FireMiss(spot.x + 1, spot.y, spot.z, 1.0f, 2.0f, 3.0f); });
    Advance(100ms);

    EXPECT_EQ(battle->slot(1).hp, hpBefore - 20) << "a body hit counts half of the damage";
    auto& network = InBattle(CreateNetwork());
    const auto relays = Frames(1, 17);
    ASSERT_EQ(relays.size(), 2u);
    struct Want {
        int target, hit;
        Vector3 point, direction;
    };
    const Want want[] = {{target, 1, {1.5f, -2.25f, 300.0f}, {12.5f, 350.0f, 0.25f}},
                         {target, 0, {spot.x + 1, spot.y, spot.z}, {1.0f, 2.0f, 3.0f}}};
    for (std::size_t i = 0; i < 2; ++i) {
        network.OnReceiveGameDataHandler(relays[i]);
        const auto relay = network.TakeFireRelay();
        ASSERT_TRUE(relay);
        EXPECT_EQ(relay->firePosition, battle->slot(0).position) << i;
        EXPECT_EQ(relay->targetPosition, want[i].target) << i << ": the miss names the nearest";
        EXPECT_EQ(relay->hit, want[i].hit) << i;
        const auto on = [](const Vector3& v, int axis) {
            return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
        };
        for (int axis = 0; axis < 3; ++axis) {
            // Hundredths, truncated toward zero.
            EXPECT_NEAR(on(relay->impactPoint, axis), on(want[i].point, axis), 0.01f) << i << axis;
            EXPECT_NEAR(on(relay->shotDirection, axis), on(want[i].direction, axis), 0.01f)
                << i << axis;
        }
    }
}

TEST_F(WireRecords, TheClientsOtherBattleRequestsAreReadByTheBattle) {
    const int before = battle->slot(0).position;
    FromClient(0, [](Client& c) { c.SendCMDClientEvent(2); });
    FromClient(0, [](Client& c) { c.SendCMDDislocation(); });
    EXPECT_EQ(battle->slot(0).clientEvents, 1);
    EXPECT_NE(battle->slot(0).position, before);
    // Acknowledged with the client's own id bytes.
    const auto acks = Frames(0, 4);
    ASSERT_GE(acks.size(), 2u);
    EXPECT_EQ(ReadMessageId(acks.back()[2], acks.back()[3], acks.back()[4], acks.back()[5]),
              nextId[0]);
}

// The master's match-found frame, written by the matchmaker's payload, read by the client's
// parser into the room roster.
TEST(WireMessages, TheMatchFoundFrameFillsTheClientsRoster) {
    server::MatchFound match;
    match.gameServerAddress = {10, 0, 0, 7};
    match.slot = 3;
    match.names = {"Alice", "Bob", "ABCDEFGHIJKLMNOPQRST", "Dora", "\xC3\xA9ve"};
    match.windAngle = 359;
    for (std::uint8_t k = 0; k < 5; ++k)
        match.appearance[k] = {static_cast<std::uint8_t>(k + 1), static_cast<std::uint8_t>(k + 2),
                               static_cast<std::uint8_t>(90 + k), static_cast<std::uint8_t>(80 + k),
                               static_cast<std::uint8_t>(10 + k)};
    std::vector<std::uint8_t> data(4);
    WriteMessageId(std::span<std::uint8_t, 4>(data.data(), 4), 1);
    const auto payload = match.Payload();
    data.insert(data.end(), payload.begin(), payload.end());

    Client client("10.0.0.1", 5000, true, false, ClientOptions::Offline());
    client.flAuthDone = true;
    client.status = 1;
    client.HandleDatagram(WAKETx::Frame(9, data),
                          {asio::ip::make_address_v4("10.0.0.1"), kMasterServerPort});

    ASSERT_EQ(client.status.load(), 2);
    EXPECT_EQ(client.ipGameServer, "10.0.0.7");
    EXPECT_EQ(client.numberInRoom.load(), 3);
    EXPECT_EQ(client.windAngle.load(), 359);
    EXPECT_EQ(client.timeRespawn.load(), 13) << "the local slot's respawn time";
    EXPECT_EQ(client.userName[0], std::string("Alice") + std::string(11, '\0'));
    EXPECT_EQ(client.userName[2], "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(client.userName[4], "??ve" + std::string(12, '\0')) << "outside ASCII: ? a byte";
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(client.camo[k], k + 1) << k;
        EXPECT_EQ(client.guns[k], k + 2) << k;
        EXPECT_EQ(client.levelFlare[k], 90 + k) << k;
        EXPECT_EQ(client.levelFireAudio[k], 80 + k) << k;
    }
}

}  // namespace
}  // namespace longshot
