// The real game server on loopback (127.0.0.61 ..) against ClientLibrary's real Client: a room
// with bots, a short battle with a hit, a kill, a respawn and the end, the results handed over;
// and garbage from one address while another player keeps being served.
#include <gtest/gtest.h>

#include <mutex>
#include <random>

#include "ClientLibrary/Client.h"
#include "ClientLibrary/Eventually.h"
#include "ClientLibrary/Utilities.h"
#include "game/GameServer.h"
#include "platform/net/NetRuntime.h"
#include "platform/net/Udp.h"
#include "server/game/GameTestSupport.h"
#include "support/TempDir.h"
#include "support/TestAddress.h"

using longshot::test::TestAddress;
using longshot::test::TestAddressBytes;

namespace longshot::server {
namespace {

using namespace std::chrono_literals;
using test::Block;
using test::BlockOf;
using test::Bytes;
using test::Eventually;

// One player: a real Client on the game server and what it was sent.
class Player {
public:
    // The prefix has to be the portPrefix of the QueuedPlayer this client plays as; the tests give
    // both the same pair, such as {0x41, 0x01}. It is set before the subscription, and the
    // callback takes mutex_ because the test thread reads the recorded fields while frames are
    // still coming in.
    Player(const std::string& server, std::array<std::uint8_t, 2> prefix)
        : client(server, 100, false, false) {
        client.masterOutPort[0] = prefix[0];
        client.masterOutPort[1] = prefix[1];
        client.onReceiveGameData.Subscribe([this](const WakeFrameBuffer& f) {
            std::lock_guard lock(mutex_);
            // The frame buffer is larger than the frame, so only the code, the length byte and the
            // N data bytes are copied; snapshot sizes then tell how many blocks came.
            Bytes frame(f.begin(), f.begin() + 2 + f[1]);
            if (f[0] == 3) {
                ++snapshots_;
                snapshot_ = frame;
            } else if (f[0] == 17) {
                relays_.push_back(frame);
            }
        });
    }
    // Returns a copy, so that a caller can read several fields of one snapshot while newer ones
    // replace the stored one.
    Bytes Snapshot() const {
        std::lock_guard lock(mutex_);
        return snapshot_;
    }
    int Snapshots() const {
        std::lock_guard lock(mutex_);
        return snapshots_;
    }
    std::vector<Bytes> Relays() const {
        std::lock_guard lock(mutex_);
        return relays_;
    }
    // The block of `slot` in the latest snapshot, if any came.
    std::optional<Block> Of(int slot) const {
        // One copy serves both the size check and the decoding, so the two cannot see different
        // snapshots. Once a wait has seen a full snapshot, the tests dereference the result
        // directly.
        const Bytes s = Snapshot();
        if (s.size() < 5 + 14 * 5) return std::nullopt;
        return BlockOf(s, slot);
    }
    // The map of unacknowledged messages belongs to the client, so it is read under the client's
    // sendRUDPLock and not under mutex_.
    bool AllAcknowledged() {
        std::lock_guard lock(client.sendRUDPLock);
        return client.dictRUDP.empty();
    }

private:
    mutable std::mutex mutex_;
    Bytes snapshot_;
    int snapshots_ = 0;
    std::vector<Bytes> relays_;

public:
    // Last, so it stops (and its callbacks end) before the fields they write go.
    Client client;
};

// The order of the members matters: server comes after runtime, sink and dir, which it uses, and
// so is destroyed before them. The found list and its mutex are destroyed even before the server,
// so TearDown has to stop it while the match-found callback can still write to them.
class GameLoopbackTest : public testing::Test {
protected:
    net::NetRuntime runtime{2};
    test::RecordingSink sink;
    test::TempDir dir;
    std::unique_ptr<GameServer> server;
    std::mutex foundMutex;
    std::vector<MatchFound> found;

    void StartServer(const std::string& address, int battleSeconds, int botWaitSeconds) {
        ServerOptions options;
        options.bindAddress = address;
        options.dataDir = dir.path();
        options.battleSeconds = battleSeconds;
        options.botWaitSeconds = botWaitSeconds;
        server = std::make_unique<GameServer>(runtime.context(), options, sink);
        // The callback is in place before Start, so no match can be formed without being recorded.
        server->matchmaker().SetMatchFoundCallback([this](const MatchFound& f) {
            std::lock_guard lock(foundMutex);
            found.push_back(f);
        });
        ASSERT_EQ(server->Start(), "");
    }
    void TearDown() override {
        // The pointer is null when a test ends before StartServer has made the server.
        if (server) server->Stop();
    }
    static QueuedPlayer Queued(std::int64_t id, std::array<std::uint8_t, 2> prefix, int gameType) {
        QueuedPlayer p;
        p.accountId = id;
        p.displayName = "loop" + std::to_string(id);
        p.portPrefix = prefix;
        p.gameType = gameType;
        // One second lets a killed player come back within the three-second battle; the respawn
        // check relies on it.
        p.appearance.respawnTime = 1;
        return p;
    }
    std::size_t Found() {
        std::lock_guard lock(foundMutex);
        return found.size();
    }
};

TEST_F(GameLoopbackTest, MatchWithBotsAndAShortBattleWithAKillARespawnAndTheEnd) {
    StartServer(TestAddress("127.0.0.61"), 3, 1);
    // The players tick at the game server before the room exists (their datagrams are dropped
    // until then) and have their level loaded: the three seconds are all battle.
    Player a(TestAddress("127.0.0.61"), {0x41, 0x01});
    Player b(TestAddress("127.0.0.61"), {0x41, 0x02});
    // Level-loaded is sent before the room exists and has to be repeated by the client until the
    // server takes it; AllAcknowledged later confirms that nothing is left over.
    a.client.SendCMDLevelLoadDone();
    b.client.SendCMDLevelLoadDone();
    ASSERT_TRUE(server->matchmaker().Enqueue(Queued(1, {0x41, 0x01}, 1)));
    ASSERT_TRUE(server->matchmaker().Enqueue(Queued(2, {0x41, 0x02}, 1)));
    // The callback runs once for each human and not for bots, so two humans in a room of five give
    // two entries.
    ASSERT_TRUE(Eventually([&] { return Found() == 2; }, 3s)) << "two humans, bots after a second";
    {
        std::lock_guard lock(foundMutex);
        EXPECT_EQ(found[0].slot, 0);
        EXPECT_EQ(found[1].slot, 1);
        EXPECT_EQ(found[0].gameServerAddress, TestAddressBytes("127.0.0.61"));
        for (int k = 2; k < 5; ++k) EXPECT_FALSE(found[0].names[k].empty());
    }
    ASSERT_TRUE(Eventually([&] {
        auto mine = a.Of(0), theirs = b.Of(1);
        return mine && theirs && mine->state == 1 && theirs->state == 1 && a.Of(1)->state == 1;
    })) << "both placed";
    // Fire takes a position and not a slot, so the position of slot 1 is looked up in the latest
    // snapshot just before the shot.
    const int target = a.Of(1)->position;
    a.client.Fire(target, 0, 100, 60, 1.5f, 2.0f, -3.25f, 5.0f, 180.0f, 0.0f);  // 2 x 60 > 100
    // The kill is read from the victim's own snapshots: state 0 is down, 1 is standing at a
    // position.
    ASSERT_TRUE(Eventually([&] {
        auto v = b.Of(1);
        return v && v->state == 0 && v->deaths == 1;
    }));
    EXPECT_EQ(b.Of(1)->revenge, 0);
    ASSERT_TRUE(Eventually([&] { return !b.Relays().empty(); }));
    const Bytes relay = b.Relays()[0];
    EXPECT_EQ(relay[7], target);
    EXPECT_EQ(relay[8], 1);
    // Coordinates travel as hundredths in two bytes, high byte first: 1.5 becomes 150 and -3.25
    // becomes -325, with SetMinusIfRequired restoring the sign.
    EXPECT_EQ(Utilities::SetMinusIfRequired((relay[9] << 8) | relay[10]), 150);
    EXPECT_EQ(Utilities::SetMinusIfRequired((relay[13] << 8) | relay[14]), -325);
    ASSERT_TRUE(Eventually([&] { return a.Of(0)->kills == 1; }));
    ASSERT_TRUE(Eventually([&] { return b.Of(1)->state == 1; }, 2500ms)) << "respawned after 1 s";
    EXPECT_TRUE(a.AllAcknowledged());
    // The size is checked first because the snapshot is empty until one has arrived; byte 3 turns
    // nonzero when the battle is over.
    ASSERT_TRUE(Eventually([&] { return a.Snapshot().size() > 3 && a.Snapshot()[3] != 0; }, 4s))
        << "the end flag";
    ASSERT_TRUE(Eventually([&] { return sink.results().size() == 2; }));
    const auto results = sink.results();
    // The order of the two results is not relied on; the shooter's is picked by account id.
    const BattleResult& r = results[0].accountId == 1 ? results[0] : results[1];
    EXPECT_EQ(r.gameType, 1);
    EXPECT_EQ(r.kills, 1);
    EXPECT_EQ(r.shots, 1);
    EXPECT_EQ(r.headShots, 1);
    // One hit from one shot is 100 percent.
    EXPECT_EQ(r.accuracy, 100);
    EXPECT_TRUE(r.firstBlood);
    EXPECT_GT(r.experience, 0);
    // Ten snapshots a second from the first datagram to the end, with some slack for the start.
    EXPECT_GE(a.Snapshots(), 22);
    EXPECT_EQ(server->Counters().battlesEnded, 1u);
}

TEST_F(GameLoopbackTest, GarbageFromOneAddressDoesNotStopServiceToAnother) {
    // With a bot wait of 0 a single human gets a room at once, and 60 seconds of battle outlast
    // the second of noise.
    StartServer(TestAddress("127.0.0.62"), 60, 0);
    ASSERT_TRUE(server->matchmaker().Enqueue(Queued(7, {0x42, 0x07}, 0)));
    ASSERT_TRUE(Eventually([&] { return Found() == 1; }));
    Player p(TestAddress("127.0.0.62"), {0x42, 0x07});
    p.client.SendCMDLevelLoadDone();
    ASSERT_TRUE(Eventually([&] {
        auto me = p.Of(0);
        return me && me->state == 1;
    }));

    asio::io_context io;
    asio::ip::udp::socket noise(io);
    // The call returns an error code, so false means that the socket was opened and bound.
    ASSERT_FALSE(net::OpenBoundUdpSocket(noise, TestAddress("127.0.0.63"), 0));
    const asio::ip::udp::endpoint target(asio::ip::make_address_v4(TestAddress("127.0.0.62")),
                                         5000);
    // A fixed seed gives the same sequence of junk in each run, though how much of it is sent
    // depends on the machine.
    std::mt19937 rng(11);
    const int before = p.Snapshots();
    // Read before the relocation is requested, to have something to compare with. The request goes
    // out just ahead of the noise, so the server has to apply it while the junk arrives.
    const int position = p.Of(0)->position;
    p.client.SendCMDDislocation();
    const auto end = std::chrono::steady_clock::now() + 1s;
    int sent = 0;
    while (std::chrono::steady_clock::now() < end) {
        // The length is 2 to 201 bytes, so writing the two prefix bytes below stays in range.
        Bytes junk(2 + rng() % 200);
        for (auto& b : junk) b = static_cast<std::uint8_t>(rng());
        if (sent % 2 == 0) junk[0] = 0x42, junk[1] = 0x07;  // the player's own prefix, wrong source
        std::error_code ec;
        noise.send_to(asio::buffer(junk), target, 0, ec);
        if (++sent % 50 == 0) std::this_thread::sleep_for(1ms);
    }
    // About ten snapshots are due in the second of noise; asking for five leaves room for a slow
    // machine.
    EXPECT_GE(p.Snapshots() - before, 5) << sent << " garbage datagrams";
    EXPECT_NE(p.Of(0)->position, position) << "the relocation was applied";
    EXPECT_TRUE(Eventually([&] { return p.AllAcknowledged(); }));
    EXPECT_GT(server->Counters().datagramsDropped, 0u);
}

}  // namespace
}  // namespace longshot::server
