// A real longshot-server stopped and started again on the same data and address while a player
// stays in the menu: the new master does not know his session, tells him so with the disconnect
// that makes him sign in again, and a purchase he made in the gap is not applied silently.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "ReferenceServer.h"
#include "ServerProcess.h"
#include "TestPlayer.h"
#include "master/AccountStore.h"
#include "master/Sha256.h"
#include "support/TempDir.h"
#include "support/TestAddress.h"

namespace longshot::test {
namespace {

const std::string kAddress = TestAddress("127.0.19.8");
constexpr const char* kCode = "restart-test-code";
// The bundle's first exchange offer: crystals for dollars.
constexpr std::uint32_t kOfferCrystals = 10, kOfferDollars = 2000;
constexpr std::uint32_t kStartCrystals = 1000;

TEST(MasterRestart, AClientOfTheOldMasterIsToldToSignInAgainAndNothingIsLost) {
    TempDir dir;
    const auto dataDir = dir / "data";
    const std::int64_t id = SeedPlayer(dataDir, kCode, "Kim", kStartCrystals);
    ASSERT_GT(id, 0);

    pid_t server = SpawnServer(kAddress, dataDir);
    ASSERT_GT(server, 0);
    TestPlayer player(kAddress);
    ASSERT_TRUE(WaitUntilListening(dataDir));
    auto answer = player.Authenticate(kCode, "Kim");
    ASSERT_TRUE(answer && answer->status == 2);
    ASSERT_EQ(Dollars(player.LastBalances()), 0u);

    StopServer(server);
    std::filesystem::remove(dir / "console.log");
    server = SpawnServer(kAddress, dataDir);
    ASSERT_GT(server, 0);
    ASSERT_TRUE(WaitUntilListening(dataDir));

    // Clicked in the gap: the new master knows no session of ours.
    const std::size_t balancesBefore = player.BalancesCount();
    player.client->SendCMDRequestBuyUSD(0);
    EXPECT_TRUE(TestPlayer::WaitFor([&] { return player.client->flDisconnect.load(); }))
        << "the new master orders the disconnect that makes the client sign in again";
    EXPECT_EQ(player.BalancesCount(), balancesBefore) << "and applies nothing for it";

    // What the client does on that disconnect: a fresh connection and the identity again.
    player.client->flDisconnect = false;
    player.client->ConnectToServer(kAddress, 5000.0, true);
    answer = player.Authenticate(kCode, "Kim");
    ASSERT_TRUE(answer && answer->status == 2);
    EXPECT_EQ(Dollars(player.LastBalances()), 0u) << "the purchase of the gap was not applied";
    // A copy of the gap's request that a tick sent before the switch may still have been answered
    // with a disconnect after it; the new session is live once the master accepted us.
    player.client->flDisconnect = false;

    const auto bought = player.Request([](Client& c) { c.SendCMDRequestBuyUSD(0); });
    ASSERT_TRUE(bought);
    EXPECT_EQ(Dollars(*bought), kOfferDollars) << "clicked again, it is applied once";
    EXPECT_FALSE(player.client->flDisconnect.load());
    StopServer(server);

    const std::optional<server::Account> stored = StoredAccount(dataDir, id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->crystals, kStartCrystals - kOfferCrystals);
}

}  // namespace
}  // namespace longshot::test
