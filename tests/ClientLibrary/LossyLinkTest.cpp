// Over a link that loses 30 % of datagrams each way and duplicates and reorders some, every
// reliable request reaches the server's application once, and every reliable frame of the server
// reaches the game-data callback once; the client's counters and its round trip come out as the
// link made them; the requests a switch or a stop leaves unacknowledged are counted dropped.
// Game servers on 127.0.0.23 and 127.0.213.1 .. 127.0.213.3.
#include <gtest/gtest.h>

#include "ClientLibrary/LinkRateSampler.h"
#include "Eventually.h"
#include "TestGameServer.h"
#include "support/TestAddress.h"

namespace longshot::test {
namespace {

using namespace std::chrono_literals;

TEST(ClientLossyLink, EveryReliableMessageArrivesExactlyOnce) {
    constexpr int kRequests = 60;
    constexpr int kRelays = 60;
    TestGameServer server({.address = TestAddress("127.0.0.23"),
                           .faults = {.drop = 0.3, .duplicate = 0.1, .reorder = 0.1},
                           .relays = kRelays,
                           .relaysInFlight = 10,
                           .marker = 0x5A,
                           .tick = 10ms,
                           .snapshots = std::nullopt,
                           .seed = 7});
    Client client(TestAddress("127.0.0.23"), 10, false, false);
    std::mutex mutex;
    std::map<std::int64_t, int> relays;
    client.onReceiveGameData.Subscribe([&](const WakeFrameBuffer& f) {
        if (f[0] != 17) return;
        std::lock_guard lock(mutex);
        ++relays[ReadMessageId(f[2], f[3], f[4], f[5])];
    });
    server.ServeClient(client.LocalPort());

    auto inFlight = [&] {
        std::lock_guard lock(client.sendRUDPLock);
        return client.dictRUDP.size();
    };
    // The ids from the oldest unacknowledged to the newest: kept well inside the server's window
    // of 20, as a client whose requests come at a player's pace does.
    auto span = [&] {
        std::lock_guard lock(client.sendRUDPLock);
        return client.dictRUDP.empty() ? 0 : client.countRUDP - client.dictRUDP.begin()->first + 1;
    };
    for (int i = 0; i < kRequests; ++i) {
        ASSERT_TRUE(Eventually([&] { return span() < 10; }, 20s));
        if (i % 2) {
            client.SendCMDClientEvent(i % 3);
        } else {
            client.FireMiss(1.0f * i, 2, 3, 10, 20, 30);
        }
    }
    ASSERT_TRUE(Eventually([&] { return inFlight() == 0; }, 30s)) << inFlight() << " unacknowledged";
    ASSERT_TRUE(Eventually([&] { return server.AllRelaysAcknowledged(); }, 30s));
    std::this_thread::sleep_for(100ms);  // late duplicates still in flight must change nothing

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), static_cast<std::size_t>(kRequests));
    for (const auto& [id, count] : requests) {
        EXPECT_GE(id, 1);
        EXPECT_LE(id, kRequests);
        EXPECT_EQ(count, 1) << "request " << id;
    }
    std::lock_guard lock(mutex);
    ASSERT_EQ(relays.size(), static_cast<std::size_t>(kRelays));
    for (const auto& [id, count] : relays) EXPECT_EQ(count, 1) << "relay " << id;
}

// The client's own figures against what crossed the server's socket: every datagram and byte each
// way, every repeated copy of a request; a round trip no shorter than the link's delay both ways;
// rates bounded by the tick. Counts are compared once the link is quiet, so they are exact.
TEST(ClientLossyLink, CountersAndRoundTripComeOutAsTheLinkMadeThem) {
    using Clock = std::chrono::steady_clock;
    constexpr int kRequests = 30;
    constexpr auto kDelay = 20ms;
    constexpr auto kTick = 10ms;
    TestGameServer server({.address = TestAddress("127.0.213.1"),
                           .faults = {.drop = 0.3, .duplicate = 0.1, .reorder = 0.1, .delay = kDelay},
                           .relays = 30,
                           .relaysInFlight = 10,
                           .marker = 0x5B,
                           .tick = 10ms,
                           .snapshots = std::nullopt,
                           .seed = 11});
    Client client(TestAddress("127.0.213.1"), std::chrono::duration<double, std::milli>(kTick).count(),
                  false, false);
    server.ServeClient(client.LocalPort());

    // Read as the overlay reads them, at the test's own times.
    LinkRateSampler sampler;
    const auto start = Clock::now();
    double mostSentPerSecond = 0, mostRepeatedPerSecond = 0, mostReceivedPerSecond = 0;
    auto read = [&] {
        sampler.Add(std::chrono::duration<double>(Clock::now() - start).count(),
                    ReadLinkCounts(client.counters));
        const LinkRates rates = sampler.Rates();
        mostSentPerSecond = std::max(mostSentPerSecond, rates.datagramsSent);
        mostRepeatedPerSecond = std::max(mostRepeatedPerSecond, rates.requestsRepeated);
        mostReceivedPerSecond = std::max(mostReceivedPerSecond, rates.datagramsReceived);
    };
    auto pending = [&] {
        std::lock_guard lock(client.sendRUDPLock);
        return client.dictRUDP.size();
    };
    for (int i = 0; i < kRequests; ++i) {
        ASSERT_TRUE(Eventually([&] { read(); return pending() < 5; }, 20s));
        client.SendCMDClientEvent(i % 3);
    }
    ASSERT_TRUE(Eventually([&] { read(); return pending() == 0 && server.AllRelaysAcknowledged(); }, 30s));

    const ClientCounters& counters = client.counters;
    EXPECT_EQ(counters.requestsSent.load(), kRequests);
    EXPECT_EQ(counters.requestsAcknowledged.load(), kRequests);
    EXPECT_EQ(counters.requestsDropped.load(), 0);
    // Every acknowledgement crossed the link twice: no round trip is shorter.
    const std::int64_t roundTrip = counters.roundTripMicroseconds.load();
    EXPECT_GE(roundTrip, std::chrono::microseconds(2 * kDelay).count());
    EXPECT_LT(roundTrip, std::chrono::microseconds(10s).count());
    // Late copies and acknowledgements still on the delayed link arrive before the counts are
    // taken: the server sends nothing new once everything is acknowledged.
    EXPECT_TRUE(Eventually(
        [&] { return counters.datagramsReceived.load() == server.Traffic().datagramsOut; }, 5s))
        << counters.datagramsReceived.load() << " received of " << server.Traffic().datagramsOut;
    EXPECT_EQ(counters.bytesReceived.load(), server.Traffic().bytesOut);

    // Stopped, the client sends nothing more; what it counted sent has all reached the socket.
    client.StopClient();
    EXPECT_TRUE(Eventually(
        [&] { return server.Traffic().datagramsIn == counters.datagramsSent.load(); }, 5s))
        << server.Traffic().datagramsIn << " reached the server of " << counters.datagramsSent.load();
    const LinkTraffic traffic = server.Traffic();
    EXPECT_EQ(traffic.bytesIn, counters.bytesSent.load());
    EXPECT_EQ(traffic.requestCopiesIn, kRequests + counters.requestsRepeated.load())
        << "every copy after a request's first is a repeat";
    EXPECT_GT(counters.requestsRepeated.load(), 0) << "a 30 % loss each way repeats requests";

    // One datagram a tick at most (the timer never bursts to catch up), loosely bounded for the
    // reading's own lateness; and the link carried traffic each way.
    const double ticksPerSecond = 1s / kTick;
    EXPECT_GT(mostSentPerSecond, 0);
    EXPECT_LE(mostSentPerSecond, ticksPerSecond * 1.5);
    EXPECT_GT(mostReceivedPerSecond, 0);
    EXPECT_GT(mostRepeatedPerSecond, 0);
}

// A server that hears nothing (a link that loses everything), a switch to a sound one and back:
// the requests a switch abandons are counted dropped, the round trip and the silence start again
// for each new server, and a stop drops what is still pending. The test ticks the client itself.
TEST(ClientLossyLink, ASwitchAndAStopCountTheirUnacknowledgedRequestsDropped) {
    TestGameServerSetup deafSetup;
    deafSetup.address = TestAddress("127.0.213.2");
    deafSetup.faults.drop = 1.0;
    TestGameServer deaf(deafSetup);
    TestGameServerSetup soundSetup;
    soundSetup.address = TestAddress("127.0.213.3");
    TestGameServer sound(soundSetup);
    Client client(TestAddress("127.0.213.2"), 100, false, false, ClientOptions::ManualTicks());
    deaf.ServeClient(client.LocalPort());
    sound.ServeClient(client.LocalPort());
    const ClientCounters& counters = client.counters;

    for (int i = 0; i < 3; ++i) client.SendCMDClientEvent(i);
    for (int i = 0; i < 4; ++i) client.Tick();
    ASSERT_TRUE(Eventually([&] { return deaf.Traffic().datagramsIn == 4; }));
    EXPECT_EQ(deaf.Requests().size(), 0u);
    EXPECT_EQ(counters.requestsDropped.load(), 0);
    EXPECT_EQ(counters.roundTripMicroseconds.load(), -1) << "nothing was acknowledged";

    // The last receive is read coarsely, a few milliseconds behind the exact clock.
    std::this_thread::sleep_for(200ms);
    const std::int64_t beforeSwitch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(
            (std::chrono::steady_clock::now() - 100ms).time_since_epoch())
            .count();
    EXPECT_LT(counters.lastReceiveNanoseconds.load(), beforeSwitch) << "the deaf server said nothing";
    client.ConnectToServer(TestAddress("127.0.213.3"), 100, false);
    EXPECT_EQ(counters.requestsDropped.load(), 3);
    EXPECT_GE(counters.lastReceiveNanoseconds.load(), beforeSwitch)
        << "the new server's silence counts from the switch";

    client.SendCMDClientEvent(1);
    client.SendCMDClientEvent(2);
    ASSERT_TRUE(Eventually([&] {
        client.Tick();
        std::this_thread::sleep_for(5ms);
        return counters.requestsAcknowledged.load() == 2;
    }));
    EXPECT_GE(counters.roundTripMicroseconds.load(), 0);
    EXPECT_GT(counters.datagramsReceived.load(), 0);

    // Back to the deaf one: the round trip is the new link's, and there is none yet.
    client.ConnectToServer(TestAddress("127.0.213.2"), 100, false);
    EXPECT_EQ(counters.roundTripMicroseconds.load(), -1);
    EXPECT_EQ(counters.requestsDropped.load(), 3) << "nothing was pending";

    client.SendCMDClientEvent(0);
    client.Tick();
    client.StopClient();
    EXPECT_EQ(counters.requestsDropped.load(), 4);
    EXPECT_EQ(counters.requestsSent.load(),
              counters.requestsAcknowledged.load() + counters.requestsDropped.load())
        << "nothing is left pending after a stop";
    std::lock_guard lock(client.sendRUDPLock);
    EXPECT_TRUE(client.dictRUDP.empty());
}

}  // namespace
}  // namespace longshot::test
