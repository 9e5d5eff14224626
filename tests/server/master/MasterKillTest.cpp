// A real longshot-server killed (SIGKILL) while a player's purchases stream in: every purchase
// the database holds was paid for exactly once, none the player was shown is missing, and the
// server starts again on the same file and tells the player the same.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

const std::string kAddress = TestAddress("127.0.19.7");
constexpr const char* kCode = "kill-test-code";
// The bundle's first exchange offer: crystals for dollars.
constexpr std::uint32_t kOfferCrystals = 10, kOfferDollars = 2000;
constexpr std::uint32_t kStartCrystals = 100000;
constexpr int kRequests = 2000;  // more than are sent before the kill

// Once the server listens, the player signs in.
bool SignIn(TestPlayer& player, const std::filesystem::path& dataDir) {
    const auto answer =
        WaitUntilListening(dataDir) ? player.Authenticate(kCode, "Kim") : std::nullopt;
    return answer && answer->status == 2;
}

TEST(MasterKill, APurchaseIsStoredWholeOrNotAtAllWhenTheServerIsKilled) {
    TempDir dir;
    const auto dataDir = dir / "data";
    const std::int64_t id = SeedPlayer(dataDir, kCode, "Kim", kStartCrystals);
    ASSERT_GT(id, 0);

    const pid_t server = SpawnServer(kAddress, dataDir);
    ASSERT_GT(server, 0);
    std::uint32_t shown = 0;  // dollars in the last balances the player saw before the kill
    int sent = 0;             // purchases the player asked for
    {
        TestPlayer player(kAddress);
        ASSERT_TRUE(SignIn(player, dataDir));
        const std::size_t first = player.BalancesCount();
        // A steady stream of purchases, killed while it flows: requests on the way, in the
        // server's socket and under way in its transaction.
        while (sent < kRequests && player.BalancesCount() <= first + 100) {
            player.client->SendCMDRequestBuyUSD(0);
            ++sent;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ::kill(server, SIGKILL);
        ASSERT_LT(sent, kRequests) << "the server answered too few purchases";
        int status = 0;
        ::waitpid(server, &status, 0);
        shown = Dollars(player.LastBalances());
    }

    const std::optional<server::Account> kept = StoredAccount(dataDir, id);
    ASSERT_TRUE(kept) << "the file survives the kill";
    const server::Account& stored = *kept;
    const std::uint32_t exchanges = stored.usd / kOfferDollars;
    EXPECT_EQ(stored.usd % kOfferDollars, 0u);
    EXPECT_EQ(stored.crystals, kStartCrystals - exchanges * kOfferCrystals)
        << "every exchange paid for once";
    EXPECT_GE(stored.usd, shown) << "what the player was shown is stored";
    EXPECT_LE(exchanges, static_cast<std::uint32_t>(sent)) << "none applied twice";

    std::filesystem::remove(dir / "console.log");
    const pid_t again = SpawnServer(kAddress, dataDir);
    ASSERT_GT(again, 0);
    {
        TestPlayer player(kAddress);
        ASSERT_TRUE(SignIn(player, dataDir));
        EXPECT_EQ(Dollars(player.LastBalances()), stored.usd);
    }
    StopServer(again);
}

}  // namespace
}  // namespace longshot::test
