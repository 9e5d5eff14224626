// The game-data handler fed crafted frame buffers, as the parser hands them over: each kind of
// frame fills its own record and raises its own flag, and nothing else.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "network/FrameBuffers.h"
#include "network/NetworkFixture.h"
#include "platform/log/Logging.h"
#include "support/TestAddress.h"

namespace longshot {
namespace {

using test::FrameBuffer;
using test::TestAddress;

using GameDataHandler = test::NetworkFixture;

// Which pending flags are up, as one string: a frame must raise its own and no other.
std::string Pending(const NetworkControl& n) {
    std::string up;
    if (n.flReceiveNewDataSnapshot) up += "snapshot ";
    if (n.flReceiveNewStartAnimation) up += "fireRelay ";
    if (n.flReceiveAuthAnswer) up += "auth ";
    if (n.flReceiveBalances) up += "balances ";
    if (n.flReceiveFireBot) up += "fireBot ";
    return up;
}

TEST_F(GameDataHandler, SnapshotKeepsTheWholeBuffer) {
    auto& n = InBattle(CreateNetwork());
    // Bytes past N belong to no frame but are kept as they come.
    const auto f = FrameBuffer(3, {1, 0, 99, 2, 5, 0, 10, 1}, 0x5A);
    n.OnReceiveGameDataHandler(f);
    EXPECT_EQ(Pending(n), "snapshot ");
    EXPECT_EQ(n.inputDataSnapshot, f);
    EXPECT_EQ(SnapshotRecord::Read(n.inputDataSnapshot).time, 99);
}

TEST_F(GameDataHandler, FireRelayKeepsTheFirst128Bytes) {
    auto& n = InBattle(CreateNetwork());
    const auto f = FrameBuffer(17, {0, 0, 0, 7, 3, 1, 1, 0x30, 0x39}, 0x5A);
    n.OnReceiveGameDataHandler(f);
    EXPECT_EQ(Pending(n), "fireRelay ");
    EXPECT_TRUE(
        std::equal(n.inputDataStartAnimation.begin(), n.inputDataStartAnimation.end(), f.begin()));
    const auto relay = n.TakeFireRelay();
    ASSERT_TRUE(relay);
    EXPECT_EQ(relay->messageId, 7u);
    EXPECT_EQ(relay->firePosition, 3);
    EXPECT_EQ(relay->targetPosition, 1);
    EXPECT_FLOAT_EQ(relay->impactPoint.x, 123.45f);
    EXPECT_EQ(Pending(n), "");
    EXPECT_FALSE(n.TakeFireRelay());
}

TEST_F(GameDataHandler, BotShotKeepsTheDataAfterTheId) {
    auto& n = InBattle(CreateNetwork());
    const auto f = FrameBuffer(23, {0, 0, 0, 9, 4, 2, 1}, 0x5A);
    n.OnReceiveGameDataHandler(f);
    EXPECT_EQ(Pending(n), "fireBot ");
    EXPECT_EQ(n.inputFireBot[0], 4);
    EXPECT_EQ(n.inputFireBot[121], 0x5A);  // frame-buffer byte 127
    EXPECT_EQ(n.inputFireBot[122], 0);     // never written
    const auto shot = n.TakeFireBot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->firePosition, 4);
    EXPECT_EQ(shot->targetPosition, 2);
    EXPECT_EQ(shot->hit, 1);
    EXPECT_FALSE(n.TakeFireBot());
}

TEST_F(GameDataHandler, BalancesReplaceTheRecordWhole) {
    auto& n = CreateNetwork();
    const auto before = n.inputDataBalances.load();
    EXPECT_EQ(before->usd, 0);  // all zero until the first balances frame
    auto f = FrameBuffer(20, {0, 0, 0, 2, 0x00, 0x27, 0x10, 0x00, 0x00, 0x05}, 0x5A);
    n.OnReceiveGameDataHandler(f);
    EXPECT_EQ(Pending(n), "balances ");
    const auto now = n.inputDataBalances.load();
    EXPECT_NE(now, before);
    EXPECT_EQ(before->usd, 0);  // a reader holding the old record still reads it whole
    EXPECT_EQ(now->usd, 10000);
    EXPECT_EQ(now->crystals, 5);
    EXPECT_EQ(now->bytes[121], 0x5A);  // frame-buffer byte 127
    for (int i = 122; i < 128; ++i) EXPECT_EQ(now->bytes[i], 0) << i;
}

TEST_F(GameDataHandler, AuthAnswerFieldsAndFlag) {
    auto& n = CreateNetwork(TestAddress("127.0.0.91"), "1.0.9");
    n.statusSettingsLoaded = 1;
    n.OnReceiveGameDataHandler(test::AuthAnswerFrame(2, 0x0103, "1.0.9", 0x13, 0x89));
    EXPECT_EQ(Pending(n), "auth ");
    EXPECT_EQ(n.statusSettingsLoaded, 0);  // the bundle is loaded again for every answer
    EXPECT_TRUE(Logging::Memory().Contains("CMD Auth"));
    EXPECT_TRUE(Logging::Memory().Contains("APK req. version: 1.0.9 APK version: 1.0.9"));
    EXPECT_TRUE(Logging::Memory().Contains("Port19|137"));
    const auto answer = n.TakeAuthAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->statusAuth, 2);
    EXPECT_EQ(answer->versionBundleWeaponSettings, 259);
    EXPECT_EQ(answer->reqVersionApk, "1.0.9");
    EXPECT_FALSE(answer->flVersionNotMatch);
    EXPECT_EQ(Pending(n), "");
    EXPECT_FALSE(n.TakeAuthAnswer());
}

TEST_F(GameDataHandler, AVersionMismatchStaysUntilTheReconnection) {
    auto& n = CreateNetwork(TestAddress("127.0.0.91"), "1.0.9");
    n.OnReceiveGameDataHandler(test::AuthAnswerFrame(2, 1, "1.1.0"));
    EXPECT_TRUE(n.CurrentAuthAnswer().flVersionNotMatch);
    // A repeat with the running version does not undo it.
    n.OnReceiveGameDataHandler(test::AuthAnswerFrame(2, 1, "1.0.9"));
    EXPECT_TRUE(n.TakeAuthAnswer()->flVersionNotMatch);
    n.OnReceiveGameDataHandler(test::AuthAnswerFrame(2, 1, "1.0.9"));
    n.ForgetPendingForReconnection();
    EXPECT_EQ(Pending(n), "");
    EXPECT_FALSE(n.CurrentAuthAnswer().flVersionNotMatch);
}

// Nothing of the last battle reaches the next one: a shot still pending when the player left is
// forgotten with the rest.
TEST_F(GameDataHandler, AReconnectionForgetsEveryBattleRecordStillPending) {
    auto& n = InBattle(CreateNetwork());
    n.OnReceiveGameDataHandler(FrameBuffer(3, {0, 0, 10}));
    n.OnReceiveGameDataHandler(FrameBuffer(17, {0, 0, 0, 7, 3, 1, 1}));
    n.OnReceiveGameDataHandler(FrameBuffer(23, {0, 0, 0, 9, 4, 2, 1}));
    n.OnReceiveGameDataHandler(test::AuthAnswerFrame(2, 1, "1.0.9"));
    EXPECT_EQ(Pending(n), "snapshot fireRelay auth fireBot ");
    n.ForgetPendingForReconnection();
    EXPECT_EQ(Pending(n), "");
    EXPECT_FALSE(n.TakeFireBot());
}

TEST_F(GameDataHandler, AVersionTextPastTheBufferRaisesNothing) {
    auto& n = CreateNetwork();
    auto f = test::AuthAnswerFrame(3, 1, "");
    f[11] = 245;
    n.OnReceiveGameDataHandler(f);
    EXPECT_EQ(Pending(n), "");
    EXPECT_EQ(n.CurrentAuthAnswer().statusAuth, 0);
}

TEST_F(GameDataHandler, OtherCodesChangeNothing) {
    auto& n = CreateNetwork();
    for (int code : {0, 4, 7, 9, 16, 18, 19, 21, 255}) {
        n.OnReceiveGameDataHandler(
            FrameBuffer(static_cast<std::uint8_t>(code), {0, 0, 0, 1, 9, 9, 9}, 0x5A));
    }
    EXPECT_EQ(Pending(n), "");
    EXPECT_EQ(n.inputDataSnapshot, WakeFrameBuffer{});
    EXPECT_EQ(n.inputDataBalances.load()->usd, 0);
}

// The game server's records belong to a battle: before this match's battle scene has started,
// and from leaving it on, they are dropped (a battle already over may still be sending from the
// same game server). The master's records are taken all the while.
TEST_F(GameDataHandler, GameServerRecordsOutsideABattleAreDropped) {
    auto& n = CreateNetwork();
    const auto feed = [&] {
        n.OnReceiveGameDataHandler(FrameBuffer(3, {0, 1, 10}));
        n.OnReceiveGameDataHandler(FrameBuffer(17, {0, 0, 0, 7, 3, 1, 1}));
        n.OnReceiveGameDataHandler(FrameBuffer(23, {0, 0, 0, 9, 4, 2, 1}));
    };
    struct Case {
        const char* when;
        int status;
        bool sceneStarted;
    };
    for (const Case c : {Case{"on the game server, the battle scene not started", 3, false},
                         Case{"leaving the battle", -2, true}, Case{"back in the menu", 0, true}}) {
        SCOPED_TRACE(c.when);
        NetworkControl::client->status = c.status;
        n.battleSceneStarted = c.sceneStarted;
        feed();
        EXPECT_EQ(Pending(n), "");
        EXPECT_EQ(n.inputDataSnapshot, WakeFrameBuffer{});
    }
    n.OnReceiveGameDataHandler(test::BalancesFrame(1, 100, 1));
    EXPECT_EQ(Pending(n), "balances ");

    InBattle(n);
    feed();
    EXPECT_EQ(Pending(n), "snapshot fireRelay balances fireBot ");
}

TEST_F(GameDataHandler, TwoSnapshotsKeepTheSecond) {
    auto& n = InBattle(CreateNetwork());
    n.OnReceiveGameDataHandler(FrameBuffer(3, {0, 0, 10}));
    n.OnReceiveGameDataHandler(FrameBuffer(3, {0, 0, 11}));
    EXPECT_EQ(SnapshotRecord::Read(n.inputDataSnapshot).time, 11);
}

TEST_F(GameDataHandler, TwoBalancesBetweenTwoTakesGiveTheNewest) {
    auto& n = CreateNetwork();
    EXPECT_FALSE(n.TakeBalances());
    n.OnReceiveGameDataHandler(test::BalancesFrame(1, 100, 1));
    n.OnReceiveGameDataHandler(test::BalancesFrame(2, 200, 2));
    auto taken = n.TakeBalances();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->usd, 200);
    EXPECT_FALSE(n.TakeBalances());
    // One arriving while the menus are still refreshing from the last take is not lost: the flag
    // was taken before the record was read, so the new frame raises it again.
    n.OnReceiveGameDataHandler(test::BalancesFrame(3, 300, 3));
    taken = n.TakeBalances();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->usd, 300);
    EXPECT_EQ(n.inputDataBalances.load()->usd, 300);  // kept after it was taken
}

TEST_F(GameDataHandler, BalancesWaitForTheAcceptanceAndTheBundle) {
    auto& n = CreateNetwork();
    n.OnReceiveGameDataHandler(test::BalancesFrame(1, 100, 1));
    EXPECT_FALSE(n.TakeBalancesToShow());  // no auth answer yet
    n.OnReceiveGameDataHandler(test::AuthAnswerFrame(2, 1, "1.0.9"));
    EXPECT_FALSE(n.TakeBalancesToShow());  // accepted, bundle not loaded
    n.statusSettingsLoaded = 1;
    const auto shown = n.TakeBalancesToShow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->usd, 100);
    EXPECT_FALSE(n.TakeBalancesToShow());
    // A refusal after that holds new balances back again.
    n.OnReceiveGameDataHandler(test::AuthAnswerFrame(0, 1, "1.0.9"));
    n.statusSettingsLoaded = 1;
    n.OnReceiveGameDataHandler(test::BalancesFrame(2, 200, 2));
    EXPECT_FALSE(n.TakeBalancesToShow());
    EXPECT_TRUE(n.flReceiveBalances);
}

// The network thread replacing the record while the main thread takes and reads it: every record
// read is whole (its two fields agree), the values only grow, and the last one is never lost.
TEST_F(GameDataHandler, BalancesFromAnotherThreadAreNeverTornOrLost) {
    auto& n = CreateNetwork();
    constexpr int kFrames = 3000;
    std::atomic<bool> done{false};
    std::thread network([&] {
        for (int i = 1; i <= kFrames; ++i) n.OnReceiveGameDataHandler(test::BalancesFrame(i, i, i));
        done = true;
    });
    int last = 0;
    auto takeOne = [&] {
        if (auto record = n.TakeBalances()) {
            EXPECT_EQ(record->usd, record->crystals);
            EXPECT_GE(record->usd, last);
            last = record->usd;
        }
        const auto current = n.inputDataBalances.load();
        EXPECT_EQ(current->usd, current->crystals);
    };
    while (!done) takeOne();
    network.join();
    takeOne();
    EXPECT_EQ(last, kFrames);
    EXPECT_FALSE(n.TakeBalances());
}

}  // namespace
}  // namespace longshot
