// Battle rules on GameRooms with a hand-driven clock: placing, hits, kills, respawns, armour,
// relocation, relays, bots' shots, repeats, the end and the results; and datagrams that must not
// disturb anyone.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>

#include <fmt/format.h>

#include "game/GameRooms.h"
#include "platform/log/Logging.h"
#include "server/game/GameTestSupport.h"

namespace longshot::server {
namespace {

using namespace std::chrono_literals;
using test::Block;
using test::BlockOf;
using test::Bytes;
using test::FramesOf;
using test::Plain;
using test::Reliable;

constexpr std::uint8_t kHead = 0, kBody = 1;

class BattleTest : public testing::Test {
protected:
    BattleLevels levels = [] {
        BattleLevels l;
        EXPECT_EQ(LoadBattleLevels(DefaultBattleLevelsDirectory(), l), "");
        return l;
    }();
    std::map<int, std::vector<Bytes>> received;  // by player index: every frame sent to it
    test::RecordingSink sink;
    std::chrono::seconds length = 3s;
    BattleTuning tuning;
    std::unique_ptr<GameRooms> rooms;
    SteadyTime now = std::chrono::steady_clock::now();
    std::map<int, std::int64_t> nextId;

    static asio::ip::udp::endpoint Endpoint(int k) {
        return {asio::ip::make_address_v4("127.0.0.60"), static_cast<std::uint16_t>(40000 + k)};
    }
    // A room of `humans` players (slots 0..humans-1), the rest bots.
    BattleReward reward;  // the game type's row of the bundle, as the master hands it over
    void StartRoom(int humans, int gameType = 0) {
        if (!rooms) {
            rooms = std::make_unique<GameRooms>(
                levels, length,
                [this](const asio::ip::udp::endpoint& to, std::span<const std::uint8_t> d) {
                    for (auto& f : FramesOf(d)) received[to.port() - 40000].push_back(f);
                },
                sink, 1, tuning);
        }
        RoomPlan room;
        room.gameType = gameType;
        for (int k = 0; k < kRoomSize; ++k) {
            room.names[k] = "p" + std::to_string(k);
            if (k >= humans) continue;
            QueuedPlayer p;
            p.accountId = 100 + k;
            p.portPrefix = {0x30, static_cast<std::uint8_t>(k)};
            p.gameType = gameType;
            p.appearance.respawnTime = 2;
            p.dollars = 120;
            p.crystals = 3;
            p.reward = reward;
            room.humans[k] = p;
        }
        rooms->AddRoom(room, now);
    }
    void Send(int k, const std::vector<Bytes>& frames, asio::ip::udp::endpoint from) {
        Bytes datagram{0x30, static_cast<std::uint8_t>(k)};
        for (const Bytes& f : frames) datagram.insert(datagram.end(), f.begin(), f.end());
        rooms->OnDatagram(datagram, from, now);
    }
    void Send(int k, const std::vector<Bytes>& frames) { Send(k, frames, Endpoint(k)); }
    // A new reliable request of player k.
    Bytes Request(int k, std::uint8_t code, std::initializer_list<std::uint8_t> args = {}) {
        return Reliable(code, ++nextId[k], args);
    }
    void Advance(std::chrono::milliseconds by) {
        const SteadyTime end = now + by;
        while (now < end) {
            now += 10ms;
            rooms->Tick(now);
        }
    }
    std::vector<Bytes> Frames(int k, std::uint8_t code) const {
        std::vector<Bytes> out;
        if (auto it = received.find(k); it != received.end())
            for (const Bytes& f : it->second)
                if (f[0] == code) out.push_back(f);
        return out;
    }
    Bytes LastSnapshot(int k) const {
        auto all = Frames(k, 3);
        return all.empty() ? Bytes{} : all.back();
    }
    Block Of(int observer, int slot) const { return BlockOf(LastSnapshot(observer), slot); }
    // Every human reports the level loaded and is placed.
    void AllReady(int humans) {
        for (int k = 0; k < humans; ++k) Send(k, {Request(k, 18)});
        Advance(100ms);
    }
    // Player k asks to relocate; the position it stands at afterwards.
    int Relocate(int k) {
        Send(k, {Request(k, 29)});
        Advance(100ms);
        return Of(0, k).position;
    }
    Bytes FireAt(int shooter, int targetSlot, std::uint8_t area, std::uint8_t koff,
                 std::uint8_t damage) {
        const auto pos = static_cast<std::uint8_t>(Of(shooter, targetSlot).position);
        // Point (1.00, 2.00, -3.00), direction (10, 200, 0) degrees.
        return Request(shooter, 3,
                       {pos, area, koff, damage, 0x00, 100, 0x00, 200, 0x81, 0x2C, 0x03, 0xE8, 0x4E,
                        0x20, 0x00, 0x00});
    }
};

TEST_F(BattleTest, ReadyPlayersArePlacedAtDistinctPositionsAndSeeEveryoneEveryTick) {
    StartRoom(5);
    Send(0, {Plain(2, {0x46, 0x50, 0x01, 0x2C, 0})});  // known before ready: gets snapshots
    Advance(1000ms);
    EXPECT_GE(Frames(0, 3).size(), 9u);
    EXPECT_EQ(Of(0, 0).state, 0) << "not placed before the level is loaded";
    AllReady(5);
    const Bytes snap = LastSnapshot(0);
    ASSERT_EQ(snap[1], 3 + 14 * 5);
    EXPECT_EQ(snap[2], 5);
    EXPECT_EQ(snap[3], 0);
    std::set<int> positions;
    for (int k = 0; k < 5; ++k) {
        const Block b = Of(0, k);
        EXPECT_EQ(b.slot, k);
        EXPECT_EQ(b.state, 1);
        EXPECT_EQ(b.hp, 100);
        EXPECT_EQ(b.revenge, 255);
        positions.insert(b.position);
    }
    EXPECT_EQ(positions.size(), 5u);
    // Slot 0's view as it sent it, the binoculars put down.
    EXPECT_EQ(snap[5 + 5], 0x46);
    EXPECT_EQ(snap[5 + 6], 0x50);
    EXPECT_EQ(snap[5 + 9], 0);
}

TEST_F(BattleTest, HeadCountsDoubleBodyHalfAndAKillRespawnsAfterTheRespawnTime) {
    StartRoom(5);
    AllReady(5);
    // Body: 80 % of 50 is 40, half of it 20.
    Send(0, {FireAt(0, 1, kBody, 80, 50)});
    Advance(100ms);
    EXPECT_EQ(Of(2, 1).hp, 80);
    EXPECT_EQ(Of(2, 0).score, 20);
    // Head: 2 x 45 = 90, capped by what is left.
    Send(0, {FireAt(0, 1, kHead, 100, 45)});
    Advance(100ms);
    Block victim = Of(2, 1);
    EXPECT_EQ(victim.state, 0);
    EXPECT_EQ(victim.hp, 0);
    EXPECT_EQ(victim.deaths, 1);
    EXPECT_EQ(victim.revenge, 0);
    EXPECT_EQ(Of(2, 0).kills, 1);
    EXPECT_EQ(Of(2, 0).score, 100 + 100);
    Advance(1800ms);
    EXPECT_EQ(Of(2, 1).state, 0) << "respawn time is 2 s";
    Advance(300ms);
    victim = Of(2, 1);
    EXPECT_EQ(victim.state, 1);
    EXPECT_EQ(victim.hp, 100);
}

TEST_F(BattleTest, EveryShotIsRelayedToTheOthersReliablyAndAcknowledged) {
    StartRoom(3);
    AllReady(3);
    const int targetPos = Of(0, 1).position;
    const int shooterPos = Of(0, 0).position;
    const Bytes fire = FireAt(0, 1, kBody, 100, 10);
    received.clear();
    Send(0, {fire});
    const auto acks = Frames(0, 4);
    ASSERT_EQ(acks.size(), 1u) << "acknowledged at once";
    EXPECT_EQ(Bytes(acks[0].begin() + 2, acks[0].end()), Bytes(fire.begin() + 3, fire.begin() + 7));
    Advance(100ms);
    EXPECT_TRUE(Frames(0, 17).empty()) << "the shooter draws its own shot";
    for (int k : {1, 2}) {
        const auto relays = Frames(k, 17);
        ASSERT_EQ(relays.size(), 1u) << k;
        const Bytes& r = relays[0];
        EXPECT_GE(r[1], 19);
        EXPECT_EQ(r[6], shooterPos);
        EXPECT_EQ(r[7], targetPos);
        EXPECT_EQ(r[8], 1);
        EXPECT_EQ(Bytes(r.begin() + 9, r.begin() + 21),
                  Bytes(fire.begin() + 3 + 8, fire.begin() + 3 + 20));
    }
    // Repeated every tick (from the third on) until player 1 acknowledges; player 2 never does.
    Advance(300ms);
    const Bytes relay = Frames(1, 17)[0];
    EXPECT_GE(Frames(1, 17).size(), 3u);
    Send(1, {Plain(4, {relay[2], relay[3], relay[4], relay[5]})});
    received.clear();
    Advance(300ms);
    EXPECT_TRUE(Frames(1, 17).empty());
    EXPECT_FALSE(Frames(2, 17).empty());

    // A miss near player 2 is relayed with no hit and player 2's position as the target.
    const auto& p2 = levels[0][Of(0, 2).position];
    const auto enc = [](float v) {
        const int c = static_cast<int>(v * 100);
        const int f = c < 0 ? (0x8000 | -c) : c;
        return std::pair<std::uint8_t, std::uint8_t>(f >> 8, f & 0xFF);
    };
    const auto [xh, xl] = enc(p2.x + 1);
    const auto [yh, yl] = enc(p2.y + 1);
    const auto [zh, zl] = enc(p2.z);
    received.clear();
    Send(0, {Request(0, 16, {xh, xl, yh, yl, zh, zl, 0, 0, 0, 0, 0, 0})});
    Advance(100ms);
    const auto misses = Frames(1, 17);
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0][8], 0);
    EXPECT_EQ(misses[0][7], Of(0, 2).position);
}

TEST_F(BattleTest, RepeatedRequestsAreAcknowledgedEachTimeAndAppliedOnce) {
    StartRoom(5);
    AllReady(5);
    const Bytes fire = FireAt(0, 1, kBody, 100, 40);  // 20 damage
    const Bytes relocate = Request(3, 29);
    const int before = Of(0, 3).position;
    for (int i = 0; i < 3; ++i) {
        Send(0, {fire});
        Send(3, {relocate});
    }
    Advance(100ms);
    EXPECT_EQ(Frames(0, 4).size(), 3u + 1u) << "three for the shot, one for the level";
    EXPECT_EQ(Of(0, 1).hp, 80);
    EXPECT_NE(Of(0, 3).position, before);
    Advance(400ms);
    EXPECT_EQ(Frames(1, 17).size() > 0, true);
    // Only one relay id ever reached player 1, however often it was repeated.
    std::set<Bytes> ids;
    for (const Bytes& r : Frames(1, 17)) ids.insert(Bytes(r.begin() + 2, r.begin() + 6));
    EXPECT_EQ(ids.size(), 1u);
}

TEST_F(BattleTest, ArmourAndBoughtRespawnsAreChargedAndRefusedBeyondTheBalance) {
    StartRoom(5);
    // Armour before the level is loaded counts from the first spawn: 100 + 10.
    Send(1, {Request(1, 31, {0})});
    Send(1, {Request(1, 31, {1})});  // helmet: 50 more than the 20 dollars left, refused
    AllReady(5);
    EXPECT_EQ(Of(0, 1).hp, 110);
    // Killed: 2 x 60 = 120 > 110.
    Send(0, {FireAt(0, 1, kHead, 100, 60)});
    Advance(100ms);
    EXPECT_EQ(Of(0, 1).state, 0);
    Send(1, {Request(1, 34)});  // 1 crystal of 3
    Advance(100ms);
    EXPECT_EQ(Of(0, 1).state, 1);
    EXPECT_EQ(Of(0, 1).hp, 110);
    Send(0, {FireAt(0, 1, kHead, 100, 60)});
    Advance(100ms);
    Send(1, {Request(1, 34)});  // 2 more: 3 in all
    Advance(100ms);
    EXPECT_EQ(Of(0, 1).state, 1);
    Send(0, {FireAt(0, 1, kHead, 100, 60)});
    Advance(100ms);
    Send(1, {Request(1, 34)});  // 4 more: refused
    Advance(100ms);
    EXPECT_EQ(Of(0, 1).state, 0);
    Advance(3000ms);  // the battle ends at 3 s
    const auto results = sink.results();
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[1].armourDollars, 100);
    EXPECT_EQ(results[1].respawnCrystals, 3);
}

TEST_F(BattleTest, TheEndFlagComesAtTheBattleLengthAndResultsAreHandedOverOnce) {
    reward = {2.0f, 40.0f, 30.0f, 100};
    StartRoom(2, 6);  // master league, two bots... and a third
    AllReady(2);
    Send(0, {FireAt(0, 1, kHead, 100, 30)});                          // 60
    Send(0, {FireAt(0, 1, kHead, 100, 30)});                          // kill
    Send(0, {Request(0, 16, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});  // out of range
    Advance(1500ms);
    EXPECT_EQ(LastSnapshot(0)[3], 0);
    EXPECT_EQ(LastSnapshot(0)[4], 150 - 2) << "the clock runs down to 0:00 at the end";
    Advance(1600ms);
    const Bytes end = LastSnapshot(0);
    EXPECT_NE(end[3], 0);
    EXPECT_EQ(end[4], 150);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(BlockOf(end, k).state, 0);
    // Requests after the end are acknowledged and change nothing.
    const auto acksBefore = Frames(1, 4).size();
    Send(1, {Request(1, 34)});
    EXPECT_EQ(Frames(1, 4).size(), acksBefore + 1);
    Advance(6000ms);
    EXPECT_TRUE(rooms->battles().empty()) << "dropped after the final snapshots";
    const auto results = sink.results();
    ASSERT_EQ(results.size(), 2u);
    const BattleResult& r = results[0];
    EXPECT_EQ(r.accountId, 100);
    EXPECT_EQ(r.gameType, 6);
    EXPECT_EQ(r.kills, 1);
    EXPECT_EQ(r.shots, 3);
    EXPECT_EQ(r.headShots, 2);
    EXPECT_EQ(r.accuracy, 66);
    EXPECT_TRUE(r.firstBlood);
    EXPECT_GT(r.experience, results[1].experience);
    EXPECT_GT(r.money, results[1].money);
    EXPECT_EQ(results[1].kills, 0);
    // The reward figures are the game type's: no damage and no kill still earn the static bonus.
    EXPECT_EQ(results[1].experience, 80);
    EXPECT_EQ(results[1].money, 25);
    // Datagrams of the dropped battle's players now go nowhere.
    received.clear();
    Send(0, {Request(0, 18)});
    EXPECT_TRUE(received.empty());
}

// A player who leaves a battle with the menu button keeps his port prefix for the next one. When
// a new room routes it, the older battle releases his slot at once: nothing more of it reaches
// his address (its end least of all), his result is settled then and never again, and it runs
// on for the player still in it until he has been silent for 20 s.
TEST_F(BattleTest, ANewRoomForAPrefixReleasesItsSlotInTheOlderBattleAtOnce) {
    length = 60s;
    tuning.botHitPercent = 0;
    StartRoom(2);  // players 0 and 1
    AllReady(2);
    Send(0, {FireAt(0, 1, kHead, 100, 30)});
    Advance(200ms);
    ASSERT_FALSE(Frames(0, 3).empty());

    // Player 0 left and searched again: a room of his own under the same prefix. (His client
    // speaks from another port here, so what reaches each address shows which battle sent it.)
    StartRoom(1);
    ASSERT_EQ(sink.results().size(), 1u) << "settled at the release";
    EXPECT_EQ(sink.results()[0].accountId, 100);
    EXPECT_EQ(sink.results()[0].shots, 1);
    EXPECT_EQ(rooms->counters().slotsReleased, 1u);
    received.clear();
    const auto newAddress = Endpoint(5);
    Send(0, {Request(0, 18)}, newAddress);
    for (int second = 0; second < 25; ++second) {
        Send(0, {Plain(2, {0, 0, 0, 0, 0})}, newAddress);  // player 0 plays on in the new one
        Advance(1000ms);
    }
    EXPECT_TRUE(received[0].empty()) << "the old battle sent to the old address after the release";
    EXPECT_FALSE(Frames(1, 3).empty()) << "the old battle goes on for player 1";
    EXPECT_NE(LastSnapshot(1)[3], 0) << "over after 20 s of player 1's silence";
    EXPECT_EQ(LastSnapshot(5)[3], 0) << "the new battle runs on";
    const auto results = sink.results();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].accountId, 101) << "the old battle's end credits player 1 only";
}

// The master sees a player back in the menu (a new authentication or a search): every battle
// holding him releases his slot; a battle left by all its players ends at once, crediting nobody
// again.
TEST_F(BattleTest, TheMastersReleaseEndsABattleLeftByAllItsPlayers) {
    length = 60s;
    StartRoom(2);
    AllReady(2);
    Advance(500ms);
    rooms->ReleaseAccount(100);
    received.clear();
    Advance(500ms);
    EXPECT_TRUE(received[0].empty());
    EXPECT_FALSE(received[1].empty());
    EXPECT_EQ(LastSnapshot(1)[3], 0);
    EXPECT_EQ(Of(1, 0).state, 0) << "the player who left is out of play for the others";
    Send(0, {Request(0, 18)});
    Advance(200ms);
    EXPECT_TRUE(received[0].empty()) << "his datagrams no longer reach the battle";

    rooms->ReleaseAccount(101);
    rooms->ReleaseAccount(101);
    Advance(200ms);
    EXPECT_EQ(rooms->counters().battlesEnded, 1u);
    EXPECT_EQ(rooms->counters().slotsReleased, 2u);
    EXPECT_EQ(sink.results().size(), 2u) << "each settled once, at his release";
    Advance(6000ms);
    EXPECT_TRUE(rooms->battles().empty());
}

TEST_F(BattleTest, BotsShootAtPlayersWithReliableBotShotFrames) {
    length = 60s;
    StartRoom(1, 8);
    AllReady(1);
    Advance(15000ms);
    std::map<Bytes, Bytes> shots;  // by id: repeats until acknowledged
    for (const Bytes& f : Frames(0, 23)) shots[Bytes(f.begin() + 2, f.begin() + 6)] = f;
    ASSERT_GE(shots.size(), 4u) << "four bots, one shot each every 3 to 6 s";
    int hits = 0;
    for (const auto& [id, f] : shots) {
        ASSERT_GE(f[1], 7);
        EXPECT_LT(f[6], levels[2].size());
        EXPECT_LE(f[8], 1);
        hits += f[8];
    }
    const Block me = Of(0, 0);
    int botKills = 0;
    for (int k = 1; k < 5; ++k) botKills += Of(0, k).kills;
    EXPECT_EQ(botKills, me.deaths);
}

// With every bot shot a hit, each takes 30 hit points (the master league's); the fourth kills.
// A snapshot carries the damage of every bot shot whose first copy came with it or before, so
// the hit points follow the shots seen, shot by shot.
TEST_F(BattleTest, EachBotHitTakesTheLeaguesDamageAndTheFourthKills) {
    length = 60s;
    tuning.botHitPercent = 100;
    StartRoom(1, 8);
    AllReady(1);
    std::set<Bytes> shots;  // by id: repeats until acknowledged
    for (int step = 0; step < 3000 && shots.size() < 4; ++step) {
        Advance(10ms);
        for (const Bytes& f : Frames(0, 23)) shots.insert(Bytes(f.begin() + 2, f.begin() + 6));
        const Block me = Of(0, 0);
        if (shots.size() >= 4) break;
        ASSERT_EQ(me.deaths, 0);
        EXPECT_EQ(me.hp, 100 - 30 * static_cast<int>(shots.size())) << shots.size() << " hits";
    }
    ASSERT_EQ(shots.size(), 4u) << "a dead player is no bot's target";
    const Block me = Of(0, 0);
    EXPECT_EQ(me.deaths, 1);
    EXPECT_EQ(me.state, 0) << "out of play until the respawn";
    int botKills = 0;
    for (int k = 1; k < 5; ++k) botKills += Of(0, k).kills;
    EXPECT_EQ(botKills, 1);
}

TEST_F(BattleTest, GarbageAndForeignSourcesDoNotDisturbAnyone) {
    StartRoom(2);
    AllReady(2);
    std::mt19937 rng(7);
    const auto stranger = asio::ip::udp::endpoint(asio::ip::make_address_v4("127.0.0.66"), 40001);
    for (int i = 0; i < 2000; ++i) {
        Bytes junk(rng() % 300);
        for (auto& b : junk) b = static_cast<std::uint8_t>(rng());
        if (i % 2 == 0 && junk.size() >= 2)
            junk[0] = 0x30, junk[1] = static_cast<std::uint8_t>(i % 3);
        rooms->OnDatagram(junk, i % 3 == 0 ? stranger : Endpoint(9), now);
    }
    // Player 1's prefix from someone else's endpoint: dropped, nothing applied or answered.
    received.clear();
    Send(1, {Request(1, 29)}, stranger);
    EXPECT_TRUE(received.empty());
    // Short frames end their datagram without harm.
    Send(0, {Plain(3, {1, 2}), Plain(2, {1})});
    Advance(100ms);
    const int hpBefore = Of(1, 1).hp;
    Send(0, {FireAt(0, 1, kBody, 100, 20)});
    Advance(200ms);
    EXPECT_EQ(Of(1, 1).hp, hpBefore - 10);
    EXPECT_GE(Frames(1, 3).size(), 2u);
}

TEST_F(BattleTest, TunedSpawnPositionsAreTakenWhenFreeAndARelocationGoesToTheNextFreeOne) {
    length = 30s;
    tuning.spawnPositions = {1, 2, 3, 4, 5};
    StartRoom(5);
    AllReady(5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Of(0, k).position, k + 1) << k;
    // Positions 2 to 5 are taken: the next free one after 1 is 6, then 7.
    EXPECT_EQ(Relocate(0), 6);
    EXPECT_EQ(Relocate(0), 7);
    // Slot 4 at 5 takes 6, which slot 0 has left; then past 7 to 8.
    EXPECT_EQ(Relocate(4), 6);
    EXPECT_EQ(Relocate(4), 8);
    // Killed, slot 1 comes back at its own position...
    Send(0, {FireAt(0, 1, kHead, 100, 60)});
    Advance(2100ms);
    EXPECT_EQ(Of(0, 1).state, 1);
    EXPECT_EQ(Of(0, 1).position, 2);
    // ...unless someone stands there: then at a random free one.
    Send(4, {FireAt(4, 3, kHead, 100, 60)});
    Advance(100ms);
    EXPECT_EQ(Relocate(2), 4) << "from 3: 4 is free now";
    Advance(2000ms);
    ASSERT_EQ(Of(0, 3).state, 1);
    EXPECT_NE(Of(0, 3).position, 4);
}

TEST_F(BattleTest, TheBotsHitAtTheTunedPercentageWhichCanChangeDuringTheBattle) {
    length = 60s;
    tuning.botHitPercent = 0;
    StartRoom(1, 8);  // the master league's bots hit 45 % of their shots
    AllReady(1);
    Advance(15000ms);
    // Shots are repeated until acknowledged (never, here): each counts once, by its id.
    std::set<Bytes> counted;
    auto hitsAndShots = [&] {
        std::map<Bytes, std::uint8_t> shots;
        for (const Bytes& f : Frames(0, 23)) {
            Bytes id(f.begin() + 2, f.begin() + 6);
            if (!counted.contains(id)) shots[id] = f[8];
        }
        int hits = 0;
        for (const auto& [id, hit] : shots) {
            hits += hit;
            counted.insert(id);
        }
        return std::pair<int, int>(hits, static_cast<int>(shots.size()));
    };
    const auto [hitsAtNone, shotsAtNone] = hitsAndShots();
    EXPECT_GE(shotsAtNone, 4);
    EXPECT_EQ(hitsAtNone, 0);
    EXPECT_EQ(Of(0, 0).hp, 100);

    rooms->SetBotHitPercent(100);
    Advance(4000ms);
    const auto [hitsAtAll, shotsAtAll] = hitsAndShots();
    EXPECT_GE(shotsAtAll, 1);
    EXPECT_EQ(hitsAtAll, shotsAtAll);
    EXPECT_GE(Of(0, 0).deaths, hitsAtAll / 4)
        << "a master-league bot hits for 30; four hits put the player out";
}

TEST_F(BattleTest, EverySettledShotCountsAsAHitOrAMissAndIsLoggedWhenAsked) {
    tuning.logShots = true;
    tuning.spawnPositions = {1, 2};
    Logging::Memory().Clear();
    StartRoom(2);
    AllReady(2);
    const int shooterPos = 1, targetPos = 2, empty = 9;
    for (int k = 0; k < 5; ++k)
        ASSERT_FALSE(Of(0, k).state == 1 && Of(0, k).position == empty) << k;
    Send(0, {FireAt(0, 1, kBody, 100, 40)});
    // A hit report naming a position where nobody stands, and a reported miss.
    Send(0, {Request(0, 3,
                     {static_cast<std::uint8_t>(empty), kHead, 100, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                      0, 0, 0})});
    Send(0, {Request(0, 16, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
    Advance(100ms);
    const GameCounters c = rooms->counters();
    EXPECT_EQ(c.hitsSettled, 1u);
    EXPECT_EQ(c.missesSettled, 2u);
    EXPECT_TRUE(Logging::Memory().Contains(
        fmt::format("Hit: slot 0 at position {} on slot 1 at position {}, body, 20 damage",
                    shooterPos, targetPos)));
    EXPECT_TRUE(Logging::Memory().Contains(fmt::format(
        "Miss: slot 0 at position {} reported a hit on position {}", shooterPos, empty)));
    EXPECT_TRUE(Logging::Memory().Contains(fmt::format("Miss: slot 0 at position {}", shooterPos)));
    // The totals outlive the battle.
    Advance(9000ms);
    ASSERT_TRUE(rooms->battles().empty());
    EXPECT_EQ(rooms->counters().hitsSettled, 1u);
    EXPECT_EQ(rooms->counters().missesSettled, 2u);
}

}  // namespace
}  // namespace longshot::server
