// Everything at once for a few seconds, for ThreadSanitizer: requests and state writes from the
// main thread, 100 ms ticks, a flood of snapshots and relays, subscriptions changing, and a
// switch to another game server in the middle. Game servers on 127.0.0.24 and 127.0.0.25.
#include <gtest/gtest.h>

#include "Eventually.h"
#include "TestGameServer.h"
#include "support/TestAddress.h"

namespace longshot::test {
namespace {

using namespace std::chrono_literals;

TEST(ClientStress, FloodTicksRequestsAndASwitch) {
    auto setup = [](const std::string& address, std::uint8_t marker) {
        return TestGameServerSetup{.address = address,
                                   .faults = {},
                                   .relays = 150,
                                   .relaysInFlight = 10,
                                   .marker = marker,
                                   .tick = 20ms,
                                   .snapshots = 1ms,
                                   .seed = marker};
    };
    TestGameServer first(setup(TestAddress("127.0.0.24"), 0xA1));
    TestGameServer second(setup(TestAddress("127.0.0.25"), 0xB2));
    Client client(TestAddress("127.0.0.24"), 100, false, true);
    first.ServeClient(client.LocalPort());
    second.ServeClient(client.LocalPort());

    std::mutex mutex;
    std::map<std::pair<int, std::int64_t>, int> relays;  // (marker, id) -> deliveries
    std::map<int, int> snapshots;                         // marker -> count
    client.onReceiveGameData.Subscribe([&](const WakeFrameBuffer& f) {
        std::lock_guard lock(mutex);
        if (f[0] == 17) ++relays[{f[6], ReadMessageId(f[2], f[3], f[4], f[5])}];
        if (f[0] == 3) ++snapshots[f[2]];
    });

    auto run = [&](std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        int i = 0;
        while (std::chrono::steady_clock::now() < end) {
            client.angleHorizontal = i * 7;
            client.angleVertical = -i;
            client.flBinoculars = (i % 2) == 0;
            bool room = false;
            {
                std::lock_guard lock(client.sendRUDPLock);
                // From the oldest unacknowledged id to the next: inside the server's window of 20.
                room = client.dictRUDP.empty() ||
                       client.countRUDP + 1 - client.dictRUDP.begin()->first < 8;
            }
            if (room) client.SendCMDClientEvent(i);
            const int token = client.onReceiveGameData.Subscribe([](const WakeFrameBuffer&) {});
            (void)client.status.load(std::memory_order_acquire);
            (void)client.timePingBuf.load();
            client.onReceiveGameData.Unsubscribe(token);
            ++i;
            std::this_thread::sleep_for(2ms);
        }
    };

    run(1500ms);
    client.ConnectToServer(TestAddress("127.0.0.25"), 100, false);
    run(1500ms);
    ASSERT_TRUE(Eventually(
        [&] {
            std::lock_guard lock(client.sendRUDPLock);
            return client.dictRUDP.empty();
        },
        20s));
    ASSERT_TRUE(Eventually([&] { return second.AllRelaysAcknowledged(); }, 30s));
    client.StopClient();

    // The second server saw ids 1.. without a gap, each once.
    const auto requests = second.Requests();
    ASSERT_FALSE(requests.empty());
    std::int64_t expected = 1;
    for (const auto& [id, count] : requests) {
        EXPECT_EQ(id, expected++);
        EXPECT_EQ(count, 1) << "request " << id;
    }
    std::lock_guard lock(mutex);
    int fromSecond = 0;
    for (const auto& [key, count] : relays) {
        EXPECT_EQ(count, 1) << "relay " << key.second << " of server " << key.first;
        if (key.first == 0xB2) ++fromSecond;
    }
    EXPECT_EQ(fromSecond, 150);
    EXPECT_GT(snapshots[0xA1], 0);
    EXPECT_GT(snapshots[0xB2], 0);
    EXPECT_GT(client.counters.unknownSender.load(), 0) << "the first server kept flooding";
}

}  // namespace
}  // namespace longshot::test
