// The client against a real UDP peer on a loopback address of each test's own (127.0.0.10 ..
// 127.0.0.22, 127.0.0.26 and 127.0.3.1, ports 4999 and 5000). Where the schedule matters the test
// drives the tick itself.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "ClientLibrary/Client.h"
#include "Eventually.h"
#include "UdpPeer.h"
#include "support/TestAddress.h"

namespace longshot::test {
namespace {

using namespace std::chrono_literals;

// A whole frame with nothing in it: the start byte 0xC0, code 0, length 0 and the check byte.
const Bytes kKeepAlive{0xC0, 0x00, 0x00, 0xBE};

// Captures the game-data callback of a client.
struct Captured {
    // Guards frames, which the client's callback fills while the test thread asks for the size.
    std::mutex mutex;
    std::vector<Bytes> frames;

    void Attach(Client& client) {
        client.onReceiveGameData.Subscribe([this](const WakeFrameBuffer& f) {
            std::lock_guard lock(mutex);
            // Keeps the code, the length and the data, and leaves out the rest of the buffer. With
            // f[1] = 20 that is 22 bytes, so index 2 of a stored frame is its first data byte.
            frames.emplace_back(f.begin(), f.begin() + 2 + f[1]);
        });
    }
    std::size_t size() {
        std::lock_guard lock(mutex);
        return frames.size();
    }
};

asio::ip::udp::endpoint ClientAt(const Client& client) {
    return {asio::ip::make_address_v4("127.0.0.1"), client.LocalPort()};
}

// The reliable frame of code 15 that makes the client raise flAuthDone. p0 and p1 come back as the
// two bytes in front of each game datagram, which is why the tests below skip two bytes when they
// split one into frames.
Bytes AuthAnswer(std::uint32_t id, std::uint8_t p0, std::uint8_t p1) {
    return ReliableFrame(15, id, Bytes{2, 0, 1, p0, p1, 1, '1'});
}

// Reads datagrams until `pred` accepts one, or nothing comes for a while.
template <typename Pred>
std::optional<Datagram> NextWhere(UdpPeer& peer, Pred pred, std::chrono::milliseconds t = 2s) {
    const auto end = std::chrono::steady_clock::now() + t;
    while (std::chrono::steady_clock::now() < end) {
        auto d = peer.Next(t);
        if (!d) return std::nullopt;
        if (pred(*d)) return d;
    }
    return std::nullopt;
}

// The client is built without ManualTicks, so its own ticks must produce the three datagrams. The
// source port matters because ClientAt sends the answers to that same port.
TEST(ClientLoopback, IdleMasterTickSendsTheKeepAlive) {
    UdpPeer master(TestAddress("127.0.0.10"), kMasterServerPort);
    Client client(TestAddress("127.0.0.10"), 20, true, false);
    for (int i = 0; i < 3; ++i) {
        const auto d = master.Next();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->bytes, kKeepAlive) << Hex(d->bytes);
        EXPECT_EQ(d->from.port(), client.LocalPort());
    }
}

TEST(ClientLoopback, IdleGameTickIsThePrefixAndOneStateFrame) {
    UdpPeer master(TestAddress("127.0.0.11"), kMasterServerPort);
    UdpPeer game(TestAddress("127.0.0.11"), kGameServerPort);
    Client client(TestAddress("127.0.0.11"), 5000, true, false, ClientOptions::ManualTicks());
    master.SendTo(ClientAt(client), AuthAnswer(1, 0x12, 0x34));
    // The answer is handled on another thread. The client must have taken the prefix from it
    // before it is moved to the game server, or the datagram below could start with other bytes.
    ASSERT_TRUE(Eventually([&] { return client.flAuthDone.load(); }));
    client.ConnectToServer(TestAddress("127.0.0.11"), 100, false);
    client.angleHorizontal = 0x10203;  // only the low 16 bits travel
    client.angleVertical = -1;
    client.flBinoculars = false;
    client.Tick();
    const auto d = game.Next();
    ASSERT_TRUE(d);
    // Angles travel high byte first: 0x10203 is cut to 0x0203 and gives 02 03, -1 gives FF FF, and
    // the last 0 is flBinoculars. With start, code, length and check byte the frame is 9 bytes,
    // and the prefix makes 11.
    const Bytes state = WAKETx::Frame(2, Bytes{0x02, 0x03, 0xFF, 0xFF, 0});
    EXPECT_EQ(d->bytes, Concat({Bytes{0x12, 0x34}, state})) << Hex(d->bytes);
    EXPECT_EQ(d->bytes.size(), 11u);
}

TEST(ClientLoopback, MasterRequestLeavesAtOnceAndAgainWithTheNextTick) {
    UdpPeer master(TestAddress("127.0.0.12"), kMasterServerPort);
    Client client(TestAddress("127.0.0.12"), 5000, true, false, ClientOptions::ManualTicks());
    // Code 0x20 with four data bytes, the request id 1 high byte first, then the check byte. No
    // prefix stands before it, unlike in a game datagram.
    const Bytes balances{0xC0, 0x20, 0x04, 0x00, 0x00, 0x00, 0x01, 0x73};
    client.SendCMDGetBalances();
    auto d = master.Next();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->bytes, balances);
    client.Tick();
    d = master.Next();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->bytes, balances);
    // The request is still unacknowledged, but with manual ticks the next copy has to wait for
    // another Tick.
    EXPECT_FALSE(master.Next(100ms));
}

TEST(ClientLoopback, ReliableScheduleUntilAcknowledged) {
    UdpPeer game(TestAddress("127.0.0.13"), kGameServerPort);
    Client client(TestAddress("127.0.0.13"), 100, false, false, ClientOptions::ManualTicks());
    client.SendCMDLevelLoadDone();
    EXPECT_FALSE(game.Next(100ms)) << "a game-bound request leaves only with a tick";
    // The request has no arguments, so its data is just the id, 1 because it is the client's
    // first.
    const Bytes request = WAKETx::Frame(18, Bytes{0, 0, 0, 1});
    std::vector<bool> carried;
    for (int tick = 0; tick < 5; ++tick) {
        client.Tick();
        const auto d = game.Next();
        ASSERT_TRUE(d);
        const auto frames = FramesOf(d->bytes, 2);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.back()[0], 2) << "every game datagram ends with the state frame";
        // The request rides in front of the state frame, so a datagram of two frames carries it
        // and a datagram of one frame does not.
        carried.push_back(frames.size() == 2 && frames[0] == FramesOf(request)[0]);
    }
    // The first copy goes with the first tick, the second tick is skipped to give the
    // acknowledgement time, and from the third on each tick repeats it. That makes four copies:
    // one counted as sent, three as repeated.
    EXPECT_EQ(carried, (std::vector<bool>{true, false, true, true, true}));
    EXPECT_EQ(client.counters.requestsSent.load(), 1);
    EXPECT_EQ(client.counters.requestsRepeated.load(), 3) << "the copies after the first one";
    // The server acknowledges each copy it gets; the request is acknowledged once.
    game.SendTo(ClientAt(client), Concat({WAKETx::Frame(4, Bytes{0, 0, 0, 1}),
                                          WAKETx::Frame(4, Bytes{0, 0, 0, 1})}));
    // Waits until the receiving side has taken the request off the pending list. A tick before
    // that would carry it once more and spoil the frame count below.
    ASSERT_TRUE(Eventually([&] {
        std::lock_guard lock(client.sendRUDPLock);
        return client.dictRUDP.empty();
    }));
    client.Tick();
    const auto d = game.Next();
    ASSERT_TRUE(d);
    EXPECT_EQ(FramesOf(d->bytes, 2).size(), 1u);
    EXPECT_EQ(client.counters.requestsAcknowledged.load(), 1);
}

TEST(ClientLoopback, EveryReliableFrameIsAcknowledgedRepeatOrNot) {
    UdpPeer master(TestAddress("127.0.0.14"), kMasterServerPort);
    UdpPeer game(TestAddress("127.0.0.14"), kGameServerPort);
    Client client(TestAddress("127.0.0.14"), 5000, true, false, ClientOptions::ManualTicks());
    const Bytes balances = ReliableFrame(20, 8, Bytes(128, 3));
    // The master's: acknowledged at once, one datagram each.
    master.SendTo(ClientAt(client), balances);
    master.SendTo(ClientAt(client), balances);
    for (int i = 0; i < 2; ++i) {
        const auto d = master.Next();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->bytes, WAKETx::Frame(4, Bytes{0, 0, 0, 8})) << Hex(d->bytes);
    }
    EXPECT_FALSE(master.Next(100ms)) << "one acknowledgement per frame";
    // A game server's: with the next tick, all of them, repeats included.
    client.ConnectToServer(TestAddress("127.0.0.14"), 100, false);
    const Bytes relay = ReliableFrame(17, 0x01020304, Bytes(30, 1));
    game.SendTo(ClientAt(client), Concat({relay, relay}));
    game.SendTo(ClientAt(client), ReliableFrame(23, 0x01020305, Bytes(20, 1)));
    // The acknowledgements for the game server wait in listTx. All three must be there before the
    // tick, or they would be spread over two datagrams.
    ASSERT_TRUE(Eventually([&] {
        std::lock_guard lock(client.thisLock);
        return client.listTx.size() == 3;
    }));
    client.Tick();
    const auto d = game.Next();
    ASSERT_TRUE(d);
    const auto frames = FramesOf(d->bytes, 2);
    ASSERT_EQ(frames.size(), 4u);
    // Code 4, length 4 and the id of the frame being acknowledged, high byte first. The repeated
    // id 0x01020304 is listed twice, in the order of arrival.
    EXPECT_EQ(frames[0], (Bytes{4, 4, 1, 2, 3, 4}));
    EXPECT_EQ(frames[1], (Bytes{4, 4, 1, 2, 3, 4}));
    EXPECT_EQ(frames[2], (Bytes{4, 4, 1, 2, 3, 5}));
    EXPECT_EQ(frames[3][0], 2);
}

TEST(ClientLoopback, AnIgnoredMatchFoundIsStillAcknowledged) {
    UdpPeer master(TestAddress("127.0.0.26"), kMasterServerPort);
    Client client(TestAddress("127.0.0.26"), 5000, true, false, ClientOptions::ManualTicks());
    const Bytes match(113, 0);
    // Before the auth answer, then with no search pending, then after the player left.
    client.status = 1;
    master.SendTo(ClientAt(client), ReliableFrame(9, 0x0A0B0C01, match));
    auto d = master.Next();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->bytes, WAKETx::Frame(4, Bytes{0x0A, 0x0B, 0x0C, 0x01})) << Hex(d->bytes);
    master.SendTo(ClientAt(client), AuthAnswer(2, 0, 0));
    d = master.Next();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->bytes, WAKETx::Frame(4, Bytes{0, 0, 0, 2}));
    ASSERT_TRUE(Eventually([&] { return client.flAuthDone.load(); }));
    for (const int status : {0, -2}) {
        client.status = status;
        // Gives ids 3 and 5, which this test has not used before, so neither frame can pass for a
        // repeat of an earlier one.
        const std::uint8_t id = static_cast<std::uint8_t>(3 - status);
        master.SendTo(ClientAt(client), ReliableFrame(9, id, match));
        d = master.Next();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->bytes, WAKETx::Frame(4, Bytes{0, 0, 0, id})) << Hex(d->bytes);
        EXPECT_EQ(client.status.load(), status);
    }
    // A match that was taken would have stored a server address here, so it must still be empty
    // after all three frames.
    EXPECT_TRUE(client.ipGameServer.empty());
    EXPECT_FALSE(master.Next(100ms));
}

TEST(ClientLoopback, OnlyTheCurrentServerIsHeard) {
    UdpPeer master(TestAddress("127.0.0.15"), kMasterServerPort);
    UdpPeer stranger(TestAddress("127.0.0.16"), kMasterServerPort);
    UdpPeer sameHostOtherPort(TestAddress("127.0.0.15"), kGameServerPort);
    Client client(TestAddress("127.0.0.15"), 5000, true, false, ClientOptions::ManualTicks());
    // An empty frame of code 19 raises flDisconnect when it is accepted. The stranger has the
    // right port on another address, the second peer the right address with another port, so both
    // parts have to match.
    stranger.SendTo(ClientAt(client), WAKETx::Frame(19, {}));
    sameHostOtherPort.SendTo(ClientAt(client), WAKETx::Frame(19, {}));
    ASSERT_TRUE(Eventually([&] { return client.counters.unknownSender.load() == 2; }));
    EXPECT_FALSE(client.flDisconnect.load());
    // Refused datagrams are counted as received too.
    EXPECT_EQ(client.countReceive.load(), 2);
    // The same bytes from the right peer do work, which shows that the sender and not the frame
    // was the reason for the refusals.
    master.SendTo(ClientAt(client), WAKETx::Frame(19, {}));
    EXPECT_TRUE(Eventually([&] { return client.flDisconnect.load(); }));
}

TEST(ClientLoopback, NoServerAddressMeansNothingIsSent) {
    for (const char* address : {"", "not-an-ip"}) {
        SCOPED_TRACE(address);
        Client client(address, 5000, true, true, ClientOptions::ManualTicks());
        client.Tick();
        client.Ping();
        client.SendCMDGetBalances();  // the immediate master send
        client.ConnectToServer(address, 100, false);
        // Adds nothing to the dropped sends by itself: a game-bound request waits for the tick,
        // and the tick counts as one send however many frames it holds.
        client.SendCMDLevelLoadDone();
        client.Tick();
        client.Ping();
        // Tick, two probes and the immediate send on the master; tick and two probes on the game.
        EXPECT_EQ(client.counters.droppedSends.load(), 7);
        // Leaves time for a send still under way on another thread to show up in countSend.
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(client.countSend.load(), 0);
    }
}

TEST(ClientLoopback, ABrokenDatagramDoesNotStopTheReceiveLoop) {
    UdpPeer game(TestAddress("127.0.0.17"), kGameServerPort);
    Client client(TestAddress("127.0.0.17"), 100, false, false, ClientOptions::ManualTicks());
    Captured captured;
    captured.Attach(client);
    // The header promises 255 data bytes and the datagram ends after one. It has to land in
    // oversizeFrames and not among the bad checksums.
    game.SendTo(ClientAt(client), Bytes{0xC0, 0x03, 0xFF, 0xDB});
    Bytes flipped = WAKETx::Frame(3, Bytes(20, 7));
    // Index 5 is the third data byte, after start, code and length. 7 becomes 0x17 while the
    // length and the check byte stay as they were, so the frame is read to its end and fails only
    // on the checksum.
    flipped[5] ^= 0x10;
    game.SendTo(ClientAt(client), flipped);
    game.SendTo(ClientAt(client), WAKETx::Frame(3, Bytes(20, 8)));
    ASSERT_TRUE(Eventually([&] { return captured.size() == 1; }));
    // Data of 8 marks the last frame; a 7 here would mean that the damaged one got through.
    EXPECT_EQ(captured.frames[0][2], 8);
    EXPECT_EQ(client.counters.oversizeFrames.load(), 1);
    EXPECT_EQ(client.counters.badCrcFrames.load(), 1);
}

TEST(ClientLoopback, ConnectToServerRestartsIdsAndSendsNothingOld) {
    UdpPeer master(TestAddress("127.0.0.18"), kMasterServerPort);
    UdpPeer game(TestAddress("127.0.0.19"), kGameServerPort);
    Client client(TestAddress("127.0.0.18"), 5000, true, false, ClientOptions::ManualTicks());
    for (int i = 0; i < 4; ++i) client.SendCMDBuyCamo(i);
    // Those leave at once from the network thread, while the ticks below are sent from this one
    // and may overtake them: only once the master has them is anything it hears later news.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(master.Next()) << "request " << i;
    client.ConnectToServer(TestAddress("127.0.0.19"), 100, false);
    // The four camo requests were never acknowledged, so they are still pending when the server
    // changes. If they were kept, they would travel to the new server, and the ids here would go
    // on from 5 instead of starting at 1.
    client.SendCMDBuyArmor(0);
    client.SendCMDBuyArmor(1);
    client.SendCMDRequestRespawn();
    client.Tick();
    const auto d = game.Next();
    ASSERT_TRUE(d);
    const auto frames = FramesOf(d->bytes, 2);
    ASSERT_EQ(frames.size(), 4u) << Hex(d->bytes);
    // Code 31, length 5, the id in four bytes, then the argument. The respawn request has no
    // argument, so its length is 4. The fourth frame is the state frame.
    EXPECT_EQ(frames[0], (Bytes{31, 5, 0, 0, 0, 1, 0}));
    EXPECT_EQ(frames[1], (Bytes{31, 5, 0, 0, 0, 2, 1}));
    EXPECT_EQ(frames[2], (Bytes{34, 4, 0, 0, 0, 3}));
    master.Clear();
    client.Tick();
    EXPECT_TRUE(game.Next());
    EXPECT_FALSE(master.Next(100ms)) << "the old server hears nothing more";
}

TEST(ClientLoopback, PingProbesAndTheirAnswers) {
    // The handler needs the peer it belongs to, which is still being constructed when the handler
    // is passed in. Until the pointer is set the handler gives no answer.
    std::atomic<UdpPeer*> answering{nullptr};
    UdpPeer master(TestAddress("127.0.0.20"), kMasterServerPort, [&](const Datagram& d) {
        const auto frames = FramesOf(d.bytes);
        UdpPeer* self = answering.load();
        if (frames.size() != 1 || self == nullptr) return;
        if (frames[0][0] == 6) self->SendTo(d.from, WAKETx::Frame(7, Bytes{1}));
    });
    answering = &master;
    Client client(TestAddress("127.0.0.20"), 5000, true, true, ClientOptions::ManualTicks());
    // Both start from -1, so a value of 0 or more can only come from an answer to the Ping below.
    client.timePingBuf = -1;
    client.timePingNoBuf = -1;
    client.Ping();
    ASSERT_TRUE(Eventually([&] { return client.timePingBuf.load() >= 0; }));
    EXPECT_LT(client.timePingBuf.load(), 1000);
    EXPECT_EQ(client.timePingNoBuf.load(), -1) << "the probe of code 5 was not answered";
}

TEST(ClientLoopback, MatchFoundAndFireRelayThroughTheSocket) {
    UdpPeer master(TestAddress("127.0.0.21"), kMasterServerPort);
    UdpPeer game(TestAddress("127.0.0.22"), kGameServerPort);
    Client client(TestAddress("127.0.0.21"), 5000, true, false, ClientOptions::ManualTicks());
    Captured captured;
    captured.Attach(client);
    master.SendTo(ClientAt(client), AuthAnswer(1, 0, 0));
    ASSERT_TRUE(Eventually([&] { return client.flAuthDone.load(); }));
    // Puts the search in progress; without it the match found would be acknowledged but ignored,
    // as AnIgnoredMatchFoundIsStillAcknowledged shows.
    client.SearchGame(2);
    Bytes match(113, 0);
    const auto gameAddress = TestAddressBytes("127.0.0.22");
    // The game server's address fills the first four bytes, and the byte after them is the number
    // in the room.
    std::copy(gameAddress.begin(), gameAddress.end(), match.begin());
    match[4] = 1;
    master.SendTo(ClientAt(client), ReliableFrame(9, 2, match));
    // ipGameServer is read next without a lock. The acquire load is there so that what the network
    // thread wrote before it set status 2 is visible here.
    ASSERT_TRUE(Eventually([&] { return client.status.load(std::memory_order_acquire) == 2; }));
    EXPECT_EQ(client.ipGameServer, TestAddress("127.0.0.22"));
    EXPECT_EQ(client.numberInRoom.load(), 1);
    client.ConnectToServer(client.ipGameServer, 100, false);
    client.status = 3;
    // Reuses id 1, which the master's auth answer already had. After ConnectToServer it must count
    // as new, while its second copy must count as a repeat.
    const Bytes relay = ReliableFrame(17, 1, Bytes(30, 4));
    game.SendTo(ClientAt(client), relay);
    game.SendTo(ClientAt(client), relay);
    // Both copies are acknowledged, so two entries show that the second one has been handled as
    // well and the count of callbacks can be checked.
    ASSERT_TRUE(Eventually([&] {
        std::lock_guard lock(client.thisLock);
        return client.listTx.size() == 2;
    }));
    EXPECT_EQ(captured.size(), 2u);  // the auth answer and one relay
}

// A master that answers the search at once: the search is pending (status 1) before the request
// leaves, so the answer is taken however fast it comes back.
TEST(ClientLoopback, AMatchFoundAnsweringTheSearchAtOnceIsTaken) {
    std::atomic<UdpPeer*> answering{nullptr};
    // No status used in these tests is -100, so it would show that the handler never heard the
    // search.
    std::atomic<int> statusWhenHeard{-100};
    Client* searching = nullptr;
    UdpPeer master(TestAddress("127.0.3.1"), kMasterServerPort, [&](const Datagram& d) {
        UdpPeer* self = answering.load();
        if (self == nullptr) return;
        for (const Bytes& f : FramesOf(d.bytes)) {
            // The master also gets acknowledgements and other frames; only the search, code 9, is
            // answered, with a match found of the same code.
            if (f[0] != 9) continue;
            statusWhenHeard = searching->status.load();
            Bytes match(113, 0);
            match[0] = 127, match[3] = 1, match[4] = 2;
            self->SendTo(d.from, ReliableFrame(9, 2, match));
        }
    });
    Client client(TestAddress("127.0.3.1"), 5000, true, false, ClientOptions::ManualTicks());
    // Must be set before answering. The handler does nothing while answering is null, so once it
    // gets past that check the client pointer is there to use.
    searching = &client;
    answering = &master;
    master.SendTo(ClientAt(client), AuthAnswer(1, 0, 0));
    ASSERT_TRUE(Eventually([&] { return client.flAuthDone.load(); }));
    client.SearchGame(4);
    ASSERT_TRUE(Eventually([&] { return client.status.load() == 2; }));
    EXPECT_EQ(statusWhenHeard.load(), 1);
    EXPECT_EQ(client.numberInRoom.load(), 2);
}

}  // namespace
}  // namespace longshot::test
