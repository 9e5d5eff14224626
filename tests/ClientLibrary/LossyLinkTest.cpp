// Over a link that loses 30 % of datagrams each way and duplicates and reorders some, every
// reliable request reaches the server's application once, and every reliable frame of the server
// reaches the game-data callback once. Game server on 127.0.0.23.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace longshot::test
