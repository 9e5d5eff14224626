// The whole way through a real ReferenceServer on 127.0.0.64 with the real Client: sign in at
// the master, search, a room with bots, the battle on the game server (a kill), the end flag,
// back to the master, and the battle's figures in the next balances record.
#include <gtest/gtest.h>

#include <mutex>

#include "ClientLibrary/Client.h"
#include "ClientLibrary/Eventually.h"
#include "ReferenceServer.h"
#include "server/game/GameTestSupport.h"
#include "support/TempDir.h"
#include "support/TestAddress.h"

using longshot::test::TestAddress;

namespace longshot::server {
namespace {

using namespace std::chrono_literals;
using test::BlockOf;
using test::Bytes;
using test::Eventually;

// Drives one real client through a whole session and checks the battle's figures in a later
// balances record. The client's frames go to the recorder, which keeps the status byte, the
// balances records and the latest snapshot under one mutex, while the test polls copies of them
// with Eventually. The order matters: sign in, search, move the same client to the game server,
// and only after the end flag go back to the master and sign in again.
class Recorder {
public:
    // A reliable frame has its code at 0, its length at 1 and a four-byte message id at 2 to 5, so
    // its payload starts at 6; a balances record is therefore bytes 6 to 127, 122 in all. The
    // snapshot is kept from byte 0, because BlockOf counts positions from the start of the frame.
    void OnFrame(const WakeFrameBuffer& f) {
        std::lock_guard lock(mutex_);
        if (f[0] == 15) authStatus_ = f[6];
        if (f[0] == 20) balances_.emplace_back(f.begin() + 6, f.begin() + 128);
        if (f[0] == 3) snapshot_.assign(f.begin(), f.begin() + 2 + f[1]);
    }
    int AuthStatus() {
        std::lock_guard lock(mutex_);
        return authStatus_;
    }
    std::vector<Bytes> Balances() {
        std::lock_guard lock(mutex_);
        return balances_;
    }
    Bytes Snapshot() {
        std::lock_guard lock(mutex_);
        return snapshot_;
    }

private:
    std::mutex mutex_;
    int authStatus_ = -1;
    std::vector<Bytes> balances_;  // balances records, bytes 0..121
    Bytes snapshot_;
};

TEST(GameFullFlowTest, SearchBattleWithBotsAndTheResultsInTheNextBalances) {
    test::TempDir dir;
    ServerOptions options;
    options.bindAddress = TestAddress("127.0.0.64");
    options.httpPort = 0;
    options.dataDir = dir.path();
    options.battleSeconds = 3;
    options.botWaitSeconds = 1;
    options.adminSocket = false;
    ReferenceServer server(options);
    ASSERT_EQ(server.Start(), "");

    Recorder recorder;
    Client client(TestAddress("127.0.0.64"), 5000, true, false);
    client.onReceiveGameData.Subscribe([&](const WakeFrameBuffer& f) { recorder.OnFrame(f); });
    client.SendGoogleIdAuth("full-flow-code", "Flow");
    ASSERT_TRUE(Eventually([&] { return client.flAuthDone && !recorder.Balances().empty(); }, 5s));
    ASSERT_EQ(recorder.AuthStatus(), 2);

    client.SearchGame(0);
    ASSERT_TRUE(Eventually([&] { return client.status.load() == 2; }, 5s)) << "bots after a second";
    EXPECT_EQ(client.ipGameServer, TestAddress("127.0.0.64"));
    const int me = client.numberInRoom;
    client.ConnectToServer(client.ipGameServer, 100, false);
    client.status = 3;
    client.SendCMDLevelLoadDone();

    // Shoot the first bot that stands at a position.
    int target = -1;
    ASSERT_TRUE(Eventually(
        [&] {
            const Bytes s = recorder.Snapshot();
            if (s.size() < 5 + 14 * 5 || BlockOf(s, me).state != 1) return false;
            for (int k = 0; k < 5; ++k)
                if (k != me && BlockOf(s, k).state == 1) target = BlockOf(s, k).position;
            return target >= 0;
        },
        3s));
    client.Fire(target, 0, 100, 60, 10.0f, 1.0f, 20.0f, 5.0f, 90.0f, 0.0f);
    ASSERT_TRUE(Eventually([&] { return BlockOf(recorder.Snapshot(), me).kills == 1; }, 2s));
    ASSERT_TRUE(Eventually(
        [&] {
            const Bytes s = recorder.Snapshot();
            return s.size() > 3 && s[3] != 0;
        },
        4s));

    const std::size_t before = recorder.Balances().size();
    client.ConnectToServer(TestAddress("127.0.0.64"), 5000, true);
    client.status = 0;
    client.SendGoogleIdAuth("full-flow-code", "Flow");
    ASSERT_TRUE(Eventually([&] { return recorder.Balances().size() > before; }, 5s));
    const Bytes b = recorder.Balances().back();
    EXPECT_GT((b[99] << 8) | b[100], 0) << "battle experience";
    EXPECT_GT((b[101] << 8) | b[102], 0) << "battle money";
    EXPECT_EQ(b[103], 1) << "kills";
    EXPECT_EQ(b[104], 1) << "shots";
    EXPECT_EQ(b[105], 1) << "head shots";
    EXPECT_EQ(b[106], 100) << "accuracy";
    EXPECT_TRUE(b[107] & 1) << "first blood";

    // Both servers together handled each request the client got acknowledged once: its two
    // sign-ins, the search, the level report and the shot. (The balances above may be the
    // battle's credit, sent before the second sign-in's acknowledgement arrives.)
    ASSERT_TRUE(Eventually([&] { return client.counters.requestsAcknowledged.load() == 5; }, 5s));
    const std::int64_t acknowledged = client.counters.requestsAcknowledged;
    EXPECT_EQ(client.counters.requestsSent.load(), 5);
    EXPECT_EQ(server.Execute("account-counts Flow"),
              "accounts 1, battles credited 1, requests accepted " + std::to_string(acknowledged));
    client.StopClient();
    server.Stop();
}

}  // namespace
}  // namespace longshot::server
