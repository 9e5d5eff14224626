// The parser of received frames on an offline client: what each frame changes, what it
// acknowledges, what reaches the game-data callback, and what ends a datagram early.
#include <gtest/gtest.h>

#include <limits>

#include "ClientFixture.h"
#include "platform/log/Logging.h"
#include "platform/net/MonotonicClock.h"

namespace longshot::test {
namespace {

// A match-found frame (N = 117) with the game server 10.0.0.7, the local slot and per-slot
// values that tell the slots apart: camo 10+k, gun 20+k, respawn 30+k, flare 40+k, sound 50+k.
Bytes MatchFound(std::uint32_t id, std::uint8_t slot) {
    Bytes payload(113, 0);  // frame-buffer bytes 6 .. 118
    auto at = [&](int position) -> std::uint8_t& { return payload[position - 6]; };
    at(6) = 10, at(7) = 0, at(8) = 0, at(9) = 7;
    at(10) = slot;
    for (int k = 0; k < 5; ++k) {
        const std::string name = "player" + std::to_string(k);
        for (std::size_t i = 0; i < name.size(); ++i) at(11 + 16 * k + i) = name[i];
        at(94 + k) = 10 + k;
        at(99 + k) = 20 + k;
        at(104 + k) = 30 + k;
        at(109 + k) = 40 + k;
        at(114 + k) = 50 + k;
    }
    at(91) = 0x01, at(92) = 0x2C;  // wind 300
    return ReliableFrame(9, id, payload);
}

// An auth answer: verdict, bundle version, the port prefix, then L and a version of L bytes.
Bytes AuthAnswer(std::uint32_t id, std::uint8_t prefix0, std::uint8_t prefix1,
                 std::uint8_t versionLength, std::size_t versionBytes) {
    Bytes payload{2, 0x00, 0x05, prefix0, prefix1, versionLength};
    payload.resize(payload.size() + versionBytes, '1');
    return ReliableFrame(15, id, payload);
}

Bytes Ack(std::uint32_t id) { return FramesOf(ReliableFrame(4, id))[0]; }

TEST_F(OfflineClient, MatchFoundFillsTheRosterThenPublishesStatus2) {
    Receive(AuthAnswer(1, 0x13, 0x88, 1, 1));
    client.status = 1;
    Logging::Memory().Clear();
    Receive(MatchFound(2, 3));
    EXPECT_EQ(client.status.load(), 2);
    EXPECT_EQ(client.ipGameServer, "10.0.0.7");
    EXPECT_EQ(client.numberInRoom.load(), 3);
    EXPECT_EQ(client.timeRespawn.load(), 33);  // byte 107: the local slot's entry
    EXPECT_EQ(client.windAngle.load(), 300);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(client.userName[k], "player" + std::to_string(k) + std::string(9, '\0'));
        EXPECT_EQ(client.camo[k], 10 + k);
        EXPECT_EQ(client.guns[k], 20 + k);
        EXPECT_EQ(client.levelFlare[k], 40 + k);
        EXPECT_EQ(client.levelFireAudio[k], 50 + k);
    }
    EXPECT_TRUE(Logging::Memory().Contains("IP game server: 10.0.0.7 NumberInRoom: 3"));
    EXPECT_EQ(callbacks.size(), 1u);  // the auth answer only: match data stays in the client
}

// Their acknowledgement bytes are checked against a real peer in the loopback tests.
TEST_F(OfflineClient, MatchFoundWithoutSearchOrBeforeAuthChangesNothing) {
    client.status = 1;
    Receive(MatchFound(1, 3));  // before the auth answer
    EXPECT_EQ(client.status.load(), 1);
    Receive(AuthAnswer(2, 0, 0, 0, 0));
    client.status = 0;
    Receive(MatchFound(3, 4));  // no search pending
    EXPECT_EQ(client.status.load(), 0);
    EXPECT_EQ(client.numberInRoom.load(), 0);
    EXPECT_TRUE(client.ipGameServer.empty());
    client.status = -2;         // the player left meanwhile: never overwritten
    Receive(MatchFound(4, 4));
    EXPECT_EQ(client.status.load(), -2);
}

TEST_F(OfflineClient, AuthAnswerGoesToTheCallbackThenSetsAuthAndPrefix) {
    Receive(AuthAnswer(1, 0x13, 0x88, 3, 3));
    EXPECT_TRUE(client.flAuthDone.load());
    EXPECT_EQ(client.masterOutPort[0].load(), 0x13);
    EXPECT_EQ(client.masterOutPort[1].load(), 0x88);
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0][0], 15);
    Receive(AuthAnswer(1, 0x13, 0x88, 3, 3));  // a repeat is processed again in full
    EXPECT_EQ(callbacks.size(), 2u);
}

TEST_F(OfflineClient, AuthAnswerWhoseVersionWouldLeaveTheBufferIsAcknowledgedThenDropped) {
    // L = 244 ends exactly at byte 255; L = 245 would run past it. The bad answer is acknowledged
    // (the master would otherwise repeat it for ever) and nothing of it is applied; the balances
    // frame after it in the same datagram is not handled either.
    Receive(AuthAnswer(1, 1, 2, 244, 238));
    EXPECT_TRUE(client.flAuthDone.load());
    client.flAuthDone = false;
    callbacks.clear();
    Logging::Memory().Clear();
    const int acksBefore = client.counters.droppedSends.load();  // offline: acks go nowhere
    Receive(Concat({AuthAnswer(2, 7, 8, 245, 0), ReliableFrame(20, 3, Bytes(128, 1))}));
    EXPECT_FALSE(client.flAuthDone.load());
    EXPECT_EQ(client.masterOutPort[0].load(), 1);
    EXPECT_TRUE(callbacks.empty());
    EXPECT_EQ(client.counters.droppedSends.load(), acksBefore + 1);  // the answer's own ack
    EXPECT_EQ(client.counters.shortFrames.load(), 1);
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, "Auth answer"));
}

TEST_F(OfflineClient, AShortMatchFoundIsAcknowledgedAndNotReadFromStaleBytes) {
    Receive(AuthAnswer(1, 0x13, 0x88, 1, 1));
    client.status = 1;
    const int acksBefore = client.counters.droppedSends.load();
    // A full match-found frame leaves its bytes in the buffer; the short one after it in the same
    // datagram (N = 116: the last fire-sound level missing) must not be completed from them.
    const Bytes full = FramesOf(MatchFound(3, 4))[0];  // code, N, id, then the fields
    const Bytes cut = ReliableFrame(9, 3, Bytes(full.begin() + 6, full.end() - 1));
    Logging::Memory().Clear();
    Receive(Concat({ReliableFrame(20, 2, Bytes(128, 0x0A)), cut}));
    EXPECT_EQ(client.status.load(), 1);
    EXPECT_TRUE(client.ipGameServer.empty());
    EXPECT_EQ(client.counters.droppedSends.load(), acksBefore + 2);  // balances and match
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, "Match found"));
    // The full frame is taken.
    Receive(MatchFound(4, 4));
    EXPECT_EQ(client.status.load(), 2);
    EXPECT_EQ(client.numberInRoom.load(), 4);
}
TEST_F(OfflineClient, DisconnectAndBalancesOnTheMasterGameFramesIgnored) {
    Receive(Concat({WAKETx::Frame(19, {}), ReliableFrame(20, 1, Bytes(128, 5)),
                    WAKETx::Frame(3, Bytes(40, 1)), ReliableFrame(17, 2, Bytes(30, 1))}));
    EXPECT_TRUE(client.flDisconnect.load());
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0][0], 20);
}

TEST_F(OfflineClient, AcknowledgementRemovesTheRequestFromEitherServer) {
    client.SendCMDGetBalances();
    client.SendCMDGetBalances();
    Receive(WAKETx::Frame(4, Bytes{0, 0, 0, 2}));
    Receive(WAKETx::Frame(4, Bytes{0, 0, 0, 9}));  // not in the table: ignored
    std::lock_guard lock(client.sendRUDPLock);
    ASSERT_EQ(client.dictRUDP.size(), 1u);
    EXPECT_EQ(client.dictRUDP.begin()->first, 1);
}

TEST_F(OfflineClient, PingAnswerUpdatesOnlyTheTimeOfItsProbe) {
    client.timePingBuf = -1;
    client.timePingNoBuf = -1;
    client.timeStartBuf = net::MonotonicClock::Seconds();
    Receive(WAKETx::Frame(7, Bytes{1}));
    EXPECT_GE(client.timePingBuf.load(), 0);
    EXPECT_EQ(client.timePingNoBuf.load(), -1);
    client.timeStartNoBuf = net::MonotonicClock::Seconds();
    Receive(WAKETx::Frame(7, Bytes{0}));
    EXPECT_GE(client.timePingNoBuf.load(), 0);
    // A start as far back as weeks of uptime saturates instead of overflowing the conversion.
    client.timeStartBuf = net::MonotonicClock::Seconds() - 3.0e6f;
    Receive(WAKETx::Frame(7, Bytes{1}));
    EXPECT_EQ(client.timePingBuf.load(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(OfflineClient, DatagramsFromAnyoneButTheCurrentServerChangeNothing) {
    const auto master = Server();
    Receive(WAKETx::Frame(19, {}), {asio::ip::make_address_v4("10.0.0.2"), kMasterServerPort});
    Receive(WAKETx::Frame(19, {}), {master.address(), kGameServerPort});  // same host, wrong server
    EXPECT_FALSE(client.flDisconnect.load());
    EXPECT_EQ(client.counters.unknownSender.load(), 2);
    Receive(WAKETx::Frame(19, {}));
    EXPECT_TRUE(client.flDisconnect.load());
}

TEST_F(OfflineGameClient, FireRelayReachesTheCallbackOnceAndIsAcknowledgedEveryTime) {
    const Bytes relay = ReliableFrame(17, 5, Bytes(30, 9));
    Receive(relay);
    Receive(relay);
    Receive(ReliableFrame(23, 6, Bytes(20, 9)));
    ASSERT_EQ(callbacks.size(), 2u);
    EXPECT_EQ(callbacks[0][0], 17);
    EXPECT_EQ(callbacks[1][0], 23);
    const std::vector<Bytes> acks = QueuedFrames();
    EXPECT_EQ(acks, (std::vector<Bytes>{Ack(5), Ack(5), Ack(6)}));
}

// A relayed shot must hold its whole record: a shorter one is acknowledged (the server would
// repeat it) and dropped, never completed from the buffer's earlier bytes.
TEST_F(OfflineGameClient, ShotRelaysShorterThanTheirRecordAreAcknowledgedAndDropped) {
    struct Case {
        std::uint8_t code;
        std::size_t afterId;  // bytes after the message id
        bool passed;
    };
    std::uint32_t id = 10;
    for (const Case& c : {Case{17, 15, true}, Case{17, 14, false}, Case{17, 0, false},
                          Case{23, 3, true}, Case{23, 2, false}}) {
        callbacks.clear();
        {
            std::lock_guard lock(client.thisLock);
            client.listTx.clear();
        }
        // A long frame first, so that stale bytes stand behind the short one.
        Receive(Concat({WAKETx::Frame(3, Bytes(60, 0x77)),
                        ReliableFrame(c.code, ++id, Bytes(c.afterId, 9))}));
        EXPECT_EQ(callbacks.size(), c.passed ? 2u : 1u) << int(c.code) << " " << c.afterId;
        EXPECT_EQ(QueuedFrames(), std::vector<Bytes>{Ack(id)}) << int(c.code) << " " << c.afterId;
    }
    EXPECT_EQ(client.counters.shortFrames.load(), 3);
}

// A flood of refused frames writes one line of each kind a second, and the next line of a kind
// counts what was held back; time is the clock the limit is given, stepped by hand.
TEST_F(OfflineGameClient, RefusedFramesWriteOneLineOfEachKindASecond) {
    auto now = net::MonotonicClock::Now();
    client.droppedFrameLines.SetClock([&now] { return now; });
    Logging::Memory().Clear();
    const auto lines = [](std::string_view prefix) {
        int count = 0;
        for (const auto& line : Logging::Memory().Lines())
            if (line.text.starts_with(prefix)) ++count;
        return count;
    };
    std::uint32_t id = 100;
    const auto shortRelay = [&] { Receive(ReliableFrame(17, ++id, Bytes(2, 9))); };
    for (int i = 0; i < 50; ++i) shortRelay();
    client.onReceiveGameData.Subscribe([](const WakeFrameBuffer&) { throw std::runtime_error("bad"); });
    for (int i = 0; i < 5; ++i) Receive(WAKETx::Frame(3, Bytes(10, 1)));
    EXPECT_EQ(lines("Shot relay"), 1);
    EXPECT_EQ(lines("UDP client: a datagram could not be handled"), 1);  // a kind of its own

    now += std::chrono::milliseconds(999);
    shortRelay();
    EXPECT_EQ(lines("Shot relay"), 1);
    now += std::chrono::milliseconds(1);
    shortRelay();
    EXPECT_EQ(lines("Shot relay"), 2);
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, "(50 more like it held back)"));
    EXPECT_EQ(client.counters.shortFrames.load(), 52);  // the counters still count every one
}

TEST_F(OfflineGameClient, SnapshotsPassMasterFramesAreIgnored) {
    client.status = 1;
    Receive(Concat({WAKETx::Frame(3, Bytes(60, 2)), ReliableFrame(20, 1, Bytes(128, 5)),
                    AuthAnswer(2, 9, 9, 0, 0), MatchFound(3, 1), WAKETx::Frame(19, {})}));
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0][0], 3);
    EXPECT_FALSE(client.flAuthDone.load());
    EXPECT_FALSE(client.flDisconnect.load());
    EXPECT_EQ(client.status.load(), 1);
    EXPECT_TRUE(QueuedFrames().empty());
}

TEST_F(OfflineGameClient, ABrokenDatagramEndsOnlyItself) {
    Bytes broken = WAKETx::Frame(3, Bytes(10, 1));
    broken[4] ^= 0x01;
    Receive(Concat({Bytes{0xC0, 0x03, 0xFF, 1, 2, 3}, WAKETx::Frame(3, Bytes(10, 2))}));  // N = 255
    Receive(broken);
    Receive(Bytes{0xC0, 0x03});
    Receive(WAKETx::Frame(3, Bytes(10, 4)));
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0][2], 4);
    EXPECT_EQ(client.counters.oversizeFrames.load(), 1);
    EXPECT_EQ(client.counters.badCrcFrames.load(), 1);
    EXPECT_EQ(client.counters.cutFrames.load(), 1);
}

TEST_F(OfflineGameClient, ACallbackThatThrowsEndsItsDatagramOnly) {
    client.onReceiveGameData.Subscribe([](const WakeFrameBuffer& f) {
        if (f[2] == 0xEE) throw std::runtime_error("bad record");
    });
    Receive(WAKETx::Frame(3, Bytes(10, 0xEE)));
    Receive(WAKETx::Frame(3, Bytes(10, 1)));
    EXPECT_EQ(client.counters.faults.load(), 1);
    EXPECT_EQ(callbacks.size(), 2u);
}

}  // namespace
}  // namespace longshot::test
