// The master's sessions over real UDP: the auth answer and its statuses, a second sign-in with
// the same code, repeated requests, persistence across a restart, the daily reward cycle, the
// match-found frame, and a battle's credit with its level-ups. Servers on 127.0.0.41 .. 127.0.0.48,
// 127.0.0.53 .. 127.0.0.57 and 127.0.29.1.
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "ClientLibrary/WAKETx.h"
#include "ServerFixture.h"
#include "TestPlayer.h"
#include "bundle/BundleInfo.h"
#include "bundle/BundlePacker.h"
#include "master/GameConstants.h"
#include "master/MasterServer.h"
#include "platform/log/Logging.h"
#include "platform/net/Udp.h"
#include "support/TestAddress.h"

namespace longshot::test {
namespace {

using server::Account;
using server::BalancesRecord;

// Turns a balances record as the client received it back into an Account, so the tests can name
// fields instead of byte offsets. It shows what the player was told; tests that need what the
// server holds load the account from server->accounts() instead.
Account Decode(const BalancesRecord& r) {
    Account a;
    server::DecodeBalances(r, a);
    return a;
}

TEST(MasterAuth, AnswersWithStatusVersionsAndAPrefixOfItsOwnPerAccount) {
    TempDir dir;
    auto options = TestOptions(TestAddress("127.0.0.41"), dir);
    options.requiredVersion = "2.5.1";
    auto server = StartServer(options);
    TestPlayer alice(TestAddress("127.0.0.41")), bob(TestAddress("127.0.0.41"));
    auto a = alice.Authenticate("alice-code", "Alice");
    auto b = bob.Authenticate("bob-code", "Bob");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->status, 2);
    EXPECT_EQ(a->bundleVersion, kBuiltBundleVersion);
    EXPECT_EQ(a->requiredVersion, "2.5.1");
    // The prefix is two bytes, read here with the high byte first: 0x12 and 0x34 make 0x1234. It
    // must not be zero, and the next line requires two accounts signed in at the same time to get
    // different ones.
    EXPECT_NE(a->prefix[0] << 8 | a->prefix[1], 0);
    EXPECT_NE(a->prefix[0] << 8 | a->prefix[1], b->prefix[0] << 8 | b->prefix[1]);
    EXPECT_TRUE(alice.client->flAuthDone.load());
    // A new account: a gun of each range equipped, full stamina, day 1 of the daily reward.
    const Account first = Decode(alice.LastBalances());
    // The reward tables count from 0 while typeReward counts days from 1, so the first day's
    // dollars are at index 0.
    EXPECT_EQ(first.usd, server::kStartDollars + server::kDailyRewardDollars[0]);
    EXPECT_EQ(first.equippedGun, (std::array<std::uint8_t, 3>{1, 1, 1}));
    EXPECT_EQ(first.gunsOwned, (std::array<std::uint8_t, 3>{1, 1, 1}));
    EXPECT_EQ(first.stamina, server::kStaminaMax);
    EXPECT_EQ(first.typeReward, 1);
    // The code is neither logged nor stored; the name is.
    EXPECT_FALSE(Logging::Memory().Contains("alice-code"));
    // The server is stopped before its database is read, so the bytes searched below are not being
    // written at the same time. The search runs over the raw file and so does not depend on how
    // the accounts are laid out in it.
    server->Stop();
    std::ifstream db(dir / "data" / "accounts.db", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(db)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("alice-code"), std::string::npos);
}

TEST(MasterAuth, ASecondSignInTellsTheFirstWhoMaySignInAgainOnAFreshConnection) {
    TempDir dir;
    const std::string address = TestAddress("127.0.29.1");
    auto server = StartServer(TestOptions(address, dir));
    TestPlayer first(address), second(address);
    ASSERT_EQ(first.Authenticate("grace-code", "Grace")->status, 2);
    ASSERT_EQ(second.Authenticate("grace-code", "Grace")->status, 2);
    // The notice travels in a datagram of its own to another client, so it may arrive after the
    // second player already has his answer; hence the wait instead of a plain check.
    ASSERT_TRUE(TestPlayer::WaitFor([&] { return first.client->flOpenedElsewhere.load(); }))
        << "the first session was cut off without a word";
    EXPECT_FALSE(first.client->flDisconnect.load())
        << "the plain disconnect would have the first authenticate again by itself";
    EXPECT_FALSE(second.client->flOpenedElsewhere.load());
    // The second plays on.
    const auto bought = second.Request([](Client& c) { c.SendCMDBuyCamo(2); });
    ASSERT_TRUE(bought);
    // The first signs in again as its player asks, on a fresh connection whose ids start over:
    // the account is his again, with what the second bought, and the second is told in turn.
    first.client->flOpenedElsewhere = false;
    first.client->ConnectToServer(address, 5000.0, true);
    ASSERT_EQ(first.Authenticate("grace-code", "Grace")->status, 2);
    // Equal dollars show two things: the second player's purchase was kept, and signing in once
    // more on the same day paid no further daily reward.
    EXPECT_EQ(Decode(first.LastBalances()).usd, Decode(*bought).usd);
    EXPECT_EQ(Decode(first.LastBalances()).camoOwned, Decode(*bought).camoOwned);
    EXPECT_TRUE(TestPlayer::WaitFor([&] { return second.client->flOpenedElsewhere.load(); }));
    // Three sign-ins with one code on two clients must all have found the same account instead of
    // creating new ones.
    EXPECT_EQ(server->accounts().AccountCount(), 1);
}

TEST(MasterAuth, DefaultRequiredVersionIsTheClientBuildsVersion) {
    // Ties the server's default to the version the tests are built with, so that raising one
    // without the other fails here.
    EXPECT_EQ(server::DefaultRequiredVersion(), LONGSHOT_TEST_VERSION);
}

TEST(MasterAuth, RefusesMalformedCodesBlockedAccountsAndEveryoneInMaintenance) {
    TempDir dir;
    auto server = StartServer(TestOptions(TestAddress("127.0.0.42"), dir));
    struct Case {
        const char* code;
        std::uint8_t status;
    };
    // An empty code and one with a space in it are malformed and get status 0; the well-formed one
    // gets 2. That last case also creates Carol's account, which the maintenance part at the end
    // signs in to again.
    for (const Case c : {Case{"", 0}, Case{"two words", 0}, Case{"fine-code", 2}}) {
        SCOPED_TRACE(c.code);
        TestPlayer player(TestAddress("127.0.0.42"));
        auto answer = player.Authenticate(c.code, "Carol");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        if (c.status != 2) {
            EXPECT_EQ(player.BalancesCount(), 0u) << "no balances without an accepted auth";
        }
    }
    {
        // Blocking by name drops the connected player at once (disconnect frame) and refuses the
        // next auth.
        TestPlayer player(TestAddress("127.0.0.42"));
        ASSERT_EQ(player.Authenticate("dave-code", "Dave")->status, 2);
        EXPECT_EQ(server->Execute("block Dave"), "blocked 1");
        EXPECT_TRUE(player.WaitFor([&] { return player.client->flDisconnect.load(); }));
        // A second client with a connection of its own, so the refusal below has to come from the
        // blocked account and not from the connection that was just dropped.
        TestPlayer again(TestAddress("127.0.0.42"));
        auto answer = again.Authenticate("dave-code", "Dave");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 1);
    }
    // The old server has to be stopped by hand. The assignment below starts the new one before it
    // lets go of the old, and a start on an address and data directory still in use is refused.
    server->Stop();
    auto options = TestOptions(TestAddress("127.0.0.42"), dir);
    options.maintenance = true;
    server = StartServer(options);
    TestPlayer player(TestAddress("127.0.0.42"));
    // The same code and name were accepted earlier in this test, so status 3 can only come from
    // maintenance and not from the account.
    auto answer = player.Authenticate("fine-code", "Carol");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 3);
    // That nothing is sent can only be shown by listening for a while; a count read right after
    // the answer could miss balances still on their way.
    EXPECT_TRUE(player.NoBalancesFor(std::chrono::milliseconds(300)));
}

TEST(MasterRequests, ARepeatedRequestIsAcknowledgedAgainButAppliedOnce) {
    TempDir dir;
    auto server = StartServer(TestOptions(TestAddress("127.0.0.43"), dir));
    {
        // Garbage makes no session and stops nothing.
        TestPlayer junk(TestAddress("127.0.0.43"));
        const std::vector<std::uint8_t> noise = {0x01, 0xC0, 0x20, 0x04, 0x00,
                                                 0x00, 0x00, 0x01, 0x00};
        for (int i = 0; i < 3; ++i)
            junk.client->SendMessage(*net::ParseIPv4(TestAddress("127.0.0.43")), 4999, noise);
        // Waits until the master has read all three datagrams. Without this, a session count of 0
        // could simply mean that nothing had arrived yet.
        ASSERT_TRUE(
            TestPlayer::WaitFor([&] { return server->master().Counters().datagramsIn >= 3; }));
        EXPECT_EQ(server->master().Counters().sessions, 0);
    }
    TestPlayer player(TestAddress("127.0.0.43"));
    ASSERT_EQ(player.Authenticate("erin-code", "Erin")->status, 2);
    const Account before = Decode(player.LastBalances());
    // The rental below costs 800 dollars. With less the master would have to refuse it, and the
    // test would say nothing about repeats.
    ASSERT_GE(before.usd, 800u);
    // The same rental (camouflage 1) three times under one id, from the player's own socket, as
    // the client repeats a request whose acknowledgement was lost.
    const std::int64_t id = [&] {
        // The client numbers its own requests from this counter, so it is read under the lock that
        // guards reliable sending.
        std::lock_guard lock(player.client->sendRUDPLock);
        // Five past the counter keeps the hand-made request clear of ids the client has already
        // used, which the master could take for repeats.
        return player.client->countRUDP + 5;
    }();
    // The reliable id comes first, in four bytes with the high byte in front, and then the
    // camouflage number. An id of 7 gives 0, 0, 0, 7, 1.
    const std::uint8_t data[] = {
        static_cast<std::uint8_t>(id >> 24), static_cast<std::uint8_t>(id >> 16),
        static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id), 1};
    const auto frame = WAKETx::Frame(24, data);
    const auto repeatsBefore = server->master().Counters().repeatsIgnored;
    const std::size_t balancesBefore = player.BalancesCount();
    for (int i = 0; i < 3; ++i)
        player.client->SendMessage(*net::ParseIPv4(TestAddress("127.0.0.43")), 4999, frame);
    // Of three copies one is applied and two are counted as repeats, so the counter must rise by
    // at least 2. Waiting for that first makes sure all the copies have been handled before the
    // balances are judged.
    ASSERT_TRUE(player.WaitFor(
        [&] { return server->master().Counters().repeatsIgnored >= repeatsBefore + 2; }));
    ASSERT_TRUE(player.WaitFor([&] { return player.BalancesCount() > balancesBefore; }));
    // A copy applied a second time would send balances again, so the silence after the first
    // record matters as much as the record itself.
    EXPECT_TRUE(player.NoBalancesFor(std::chrono::milliseconds(300)));
    const Account after = Decode(player.LastBalances());
    EXPECT_EQ(after.camoOwned[1], server::kCamoRentalBattles);
    // One rental's price is gone. Had each copy been applied, 2400 dollars would be missing
    // instead of 800.
    EXPECT_EQ(after.usd, before.usd - 800);
}

// A frame of code `code` under reliable id `id`, as the client would send it.
std::vector<std::uint8_t> ReliableFrame(std::uint8_t code, std::int64_t id,
                                        const std::vector<std::uint8_t>& args) {
    // Same layout as the frame built by hand in the test above: four id bytes, high byte first,
    // then the arguments. Id 2 with {1} gives 0, 0, 0, 2, 1. Only the low 32 bits of the id are
    // sent.
    std::vector<std::uint8_t> data = {
        static_cast<std::uint8_t>(id >> 24), static_cast<std::uint8_t>(id >> 16),
        static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
    data.insert(data.end(), args.begin(), args.end());
    return WAKETx::Frame(code, data);
}

// Arguments of an auth request: a name field of exactly 16 bytes, then the code up to the end of
// the frame. "Fay" becomes three letters and thirteen zeros. The resize also cuts a longer name to
// 16 bytes, so the code starts at offset 16 whatever the name.
std::vector<std::uint8_t> AuthArgs(const std::string& name, const std::string& code) {
    std::vector<std::uint8_t> args(name.begin(), name.end());
    args.resize(16, 0);
    args.insert(args.end(), code.begin(), code.end());
    return args;
}

TEST(MasterRequests, AnAuthRepeatedAfterLaterIdsIsARepeatAndStartsNothingAgain) {
    TempDir dir;
    auto server = StartServer(TestOptions(TestAddress("127.0.0.56"), dir));
    TestPlayer player(TestAddress("127.0.0.56"));
    const auto master = *net::ParseIPv4(TestAddress("127.0.0.56"));
    // The auth's acknowledgement is lost: the client repeats id 1 while its rental (id 2) goes
    // on, and the rental is repeated too when its own acknowledgement is lost.
    const auto auth = ReliableFrame(1, 1, AuthArgs("Fay", "fay-code"));
    const auto rental = ReliableFrame(24, 2, {1});
    const std::size_t balancesBefore = player.BalancesCount();
    // Both frames are sent by hand and the client's own Authenticate is not used, so the ids are
    // exactly 1 and 2. Five copies of two requests leave three repeats, the number waited for
    // below. The auth returns after the higher id 2, so a master that merely compared with the
    // latest id would have to treat it with care.
    for (const auto* frame : {&auth, &rental, &auth, &rental, &auth})
        player.client->SendMessage(master, 4999, *frame);
    ASSERT_TRUE(player.WaitFor([&] { return server->master().Counters().repeatsIgnored >= 3; }));
    ASSERT_TRUE(player.WaitFor([&] { return player.BalancesCount() > balancesBefore; }));
    EXPECT_TRUE(player.NoBalancesFor(std::chrono::milliseconds(300)));
    // Three copies of the auth arrived and one was carried out. A second run would start the
    // session over and forget that id 2 had been handled, letting the rental through again.
    EXPECT_EQ(server->master().Counters().authentications, 1u);
    const Account after = *server->accounts().Load(AccountIdOf(*server, "Fay"));
    EXPECT_EQ(after.camoOwned[1], server::kCamoRentalBattles);
    // With no earlier balances to compare with, the sum is built from the constants: the starting
    // dollars, one first-day reward and one rental at 800. A second reward or a second rental
    // would both show here.
    EXPECT_EQ(after.usd, server::kStartDollars + server::kDailyRewardDollars[0] - 800);
    // Five copies, two requests: the operator's count is of requests handled, not of copies.
    EXPECT_EQ(server->Execute("account-counts Fay"),
              "accounts 1, battles credited 0, requests accepted 2");
}

TEST(MasterAuth, AnotherIdentityOnTheSameAddressAndPortIsANewConnection) {
    TempDir dir;
    auto server = StartServer(TestOptions(TestAddress("127.0.0.58"), dir));
    TestPlayer player(TestAddress("127.0.0.58"));
    const auto master = *net::ParseIPv4(TestAddress("127.0.0.58"));
    // Two clients in turn behind one address and port, each starting its ids at 1.
    player.client->SendMessage(master, 4999, ReliableFrame(1, 1, AuthArgs("Ann", "ann-code")));
    ASSERT_TRUE(player.WaitFor([&] { return player.AuthCount() >= 1; }));
    player.client->SendMessage(master, 4999, ReliableFrame(1, 1, AuthArgs("Bob", "bob-code")));
    // The second auth has the same socket and the same id 1 as the first; only name and code
    // differ. If the master went by address and id alone, it would drop this one as a repeat and
    // the count would stay at 1.
    ASSERT_TRUE(player.WaitFor([&] { return player.AuthCount() >= 2; }));
    EXPECT_EQ(player.LastAuth().status, 2);
    EXPECT_EQ(server->master().Counters().authentications, 2u);
}

TEST(MasterAuth, RepeatsOfARefusedAuthAreNotAnsweredOrLoggedAgain) {
    TempDir dir;
    auto options = TestOptions(TestAddress("127.0.0.57"), dir);
    options.maintenance = true;
    auto server = StartServer(options);
    TestPlayer player(TestAddress("127.0.0.57"));
    const auto auth = ReliableFrame(1, 1, AuthArgs("Gus", "gus-code"));
    for (int i = 0; i < 3; ++i)
        player.client->SendMessage(*net::ParseIPv4(TestAddress("127.0.0.57")), 4999, auth);
    // A refusal is remembered by its id just as an accepted auth is: of the three copies one is
    // handled and two are counted as repeats.
    ASSERT_TRUE(player.WaitFor([&] { return server->master().Counters().repeatsIgnored >= 2; }));
    EXPECT_EQ(server->master().Counters().authentications, 1u);
}

TEST(MasterAccounts, SurviveARestartOfTheServer) {
    TempDir dir;
    BalancesRecord saved{};
    {
        // The inner block ends the first client and the first server before the second server
        // takes the same address and data directory.
        auto server = StartServer(TestOptions(TestAddress("127.0.0.44"), dir));
        TestPlayer player(TestAddress("127.0.0.44"));
        ASSERT_EQ(player.Authenticate("frank-code", "Frank")->status, 2);
        player.Request([](Client& c) { c.SendCMDBuyCamo(2); });
        player.Request([](Client& c) { c.SendCMDEquipCamo(2); });
        // The refused purchase is still answered with balances, and that answer, sent after the
        // rental and the equipping, is the state the restart has to bring back.
        auto last =
            player.Request([](Client& c) { c.SendCMDBuySkill(0); });  // no points yet: refused
        ASSERT_TRUE(last);
        saved = *last;
        EXPECT_EQ(Decode(saved).equippedCamo, 2);
        // The reward is cleared in the store once its report has been acknowledged. Leaving the
        // block before that could carry an unreported reward over to the second server, which
        // would then report it again.
        EXPECT_TRUE(player.WaitFor([&] {
            return server->accounts().Load(AccountIdOf(*server, "Frank"))->typeReward == 0;
        }));
    }
    auto server = StartServer(TestOptions(TestAddress("127.0.0.44"), dir));
    TestPlayer player(TestAddress("127.0.0.44"));
    ASSERT_EQ(player.Authenticate("frank-code", "Frank")->status, 2);
    // Same day: no second reward, everything else as it was.
    Account want = Decode(saved);
    // The saved record may have been made while the reward was still to be reported, so it is
    // cleared in the expected one.
    want.typeReward = 0;
    // The stamina countdown depends on the moment a record is made, so it is taken out of both
    // sides before they are compared. All the remaining bytes have to match.
    const auto wantRecord = WithoutCountdown(server::EncodeBalances(want, 0));
    EXPECT_EQ(WithoutCountdown(player.LastBalances()), wantRecord)
        << RecordDiff(WithoutCountdown(player.LastBalances()), wantRecord);
    EXPECT_EQ(server->accounts().AccountCount(), 1);
}

TEST(MasterDailyReward, OnceADayThroughTheFourDayCycle) {
    TempDir dir;
    auto server = StartServer(TestOptions(TestAddress("127.0.0.45"), dir));
    // Running totals that the loop raises by each reward it expects. A wrong payment therefore
    // shows at the step where it happened and not only at the end.
    std::uint32_t usd = server::kStartDollars, crystals = server::kStartCrystals;
    // Each call signs in with a new client and drops it on return, leaving the account as the only
    // thing that links one login to the next.
    auto login = [&] {
        TestPlayer player(TestAddress("127.0.0.45"));
        EXPECT_EQ(player.Authenticate("gina-code", "Gina")->status, 2);
        // Copied before the request below, whose answer replaces the last balances and no longer
        // carries the reward.
        const Account a = Decode(player.LastBalances());
        // Reported once: the record after the acknowledged one says no reward.
        auto next = player.Request([](Client& c) { c.SendCMDGetBalances(); });
        // Byte 108 of the record holds the reward day that Decode returns as typeReward.
        EXPECT_TRUE(next && (*next)[108] == 0);
        return a;
    };
    struct Step {
        const char* advance;  // before the login; nullptr: same day
        int day;              // typeReward expected, 0 none
    };
    // Days are the server's calendar days (UTC): 24 hours always move to the next one.
    const Step steps[] = {{nullptr, 1}, {nullptr, 0}, {"24", 2}, {"24", 3},
                          {nullptr, 0}, {"24", 4},    {"24", 1}, {"48", 1}};
    // The logins give day 1, nothing on the same day, days 2 and 3, nothing, day 4, then 1 as the
    // cycle wraps. The last step tells a missed day from a wrap: the login before it was day 1, so
    // a cycle that simply went on would give 2, while skipping a day starts it over at 1.
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("after ") + (step.advance ? step.advance : "0") + " h, day " +
                     std::to_string(step.day));
        if (step.advance) {
            EXPECT_EQ(
                server->Execute(std::string("advance-clock ") + step.advance).rfind("clock +", 0),
                0u);
        }
        const Account a = login();
        EXPECT_EQ(a.typeReward, step.day);
        if (step.day > 0) {
            // Day 4 reads index 3. Steps with day 0 must not get here, since they would read index
            // -1.
            usd += server::kDailyRewardDollars[step.day - 1];
            crystals += server::kDailyRewardCrystals[step.day - 1];
        }
        EXPECT_EQ(a.usd, usd);
        EXPECT_EQ(a.crystals, crystals);
    }
    // The clock can only be moved forward by this command; a negative number of hours is answered
    // with an error.
    EXPECT_EQ(server->Execute("advance-clock -3").rfind("error", 0), 0u);
}

TEST(MasterAdmin, CreditBattlePlaysABattleThroughForTheNamedAccount) {
    TempDir dir;
    auto server = StartServer(TestOptions(TestAddress("127.0.7.40"), dir));
    TestPlayer player(TestAddress("127.0.7.40"));
    ASSERT_EQ(player.Authenticate("ivy-code", "Ivy")->status, 2);
    const std::int64_t id = AccountIdOf(*server, "Ivy");
    // Camouflage 1 gets three battles and is put on, so that the one battle credited below has a
    // rental to use up.
    server->accounts().Modify(id, [](Account& a) {
        a.equippedCamo = 1;
        a.camoOwned[1] = 3;
        return true;
    });
    // Loaded from the store after the change above, because the client's last balances were sent
    // before it. The record count is also taken before the command, so a quick answer is not
    // missed.
    const Account before = *server->accounts().Load(id);
    const std::size_t records = player.BalancesCount();

    // After the name come experience, dollars, shots and the game type, here 1 for mid range, as
    // the checks below show.
    EXPECT_EQ(server->Execute("credit-battle Ivy 150 240 12 1"), "credited 1");
    // The player, online, is sent the balances of the battle.
    ASSERT_TRUE(TestPlayer::WaitFor([&] { return player.BalancesCount() > records; }));
    const Account a = Decode(player.LastBalances());
    EXPECT_EQ(a.battleXP, 150);
    EXPECT_EQ(a.battleMoney, 240);
    EXPECT_EQ(a.battleShots, 12);
    EXPECT_EQ(a.level, 1);  // past the first threshold, 100
    // The battle's 240 dollars plus a bonus of 1000 for reaching level 1, since 150 experience
    // passes the threshold of 100.
    EXPECT_EQ(a.usd, before.usd + 240 + 1000);
    EXPECT_EQ(a.stamina, before.stamina - server::kStaminaPerBattle);
    EXPECT_EQ(a.camoOwned[1], 2);
    // Each of the 12 shots adds one point of wear, and it goes to the gun equipped for the
    // battle's range, gun 0 of type 1.
    EXPECT_EQ(a.gunWear[server::GunIndex(1, 0)], 12) << "the mid-range gun wore";

    // In turn: no arguments, a number missing, an unknown game type, a negative amount and a word
    // for a number. The counts further down show that none of these credited a battle.
    for (const char* bad : {"credit-battle", "credit-battle Ivy 1 2", "credit-battle Ivy 1 2 3 9",
                            "credit-battle Ivy -1 2 3", "credit-battle Ivy 1 2 x"})
        EXPECT_EQ(server->Execute(bad).rfind("error", 0), 0u) << bad;
    // A well-formed command for a name nobody has is not an error; the answer just counts no
    // account.
    EXPECT_EQ(server->Execute("credit-battle Nobody 1 2 3"), "credited 0");
    EXPECT_EQ(server->Execute("account-counts Ivy"),
              "accounts 1, battles credited 1, requests accepted 1");
    EXPECT_EQ(server->Execute("account-counts Nobody"),
              "accounts 0, battles credited 0, requests accepted 0");
    EXPECT_EQ(server->Execute("account-counts").rfind("error", 0), 0u);
    // A name is matched as it stands: quotes, odd bytes and length find nobody and break nothing.
    for (const std::string& odd : {std::string("Ivy' OR '1'='1"), std::string("Iv\xff\x01y"),
                                   std::string(100000, 'I')})
        EXPECT_EQ(server->Execute("account-counts " + odd),
                  "accounts 0, battles credited 0, requests accepted 0");
}

TEST(MasterAdmin, SetWearWearsTheNamedGunAndTheBotsOddsAreTheOperatorsToChoose) {
    TempDir dir;
    auto server = StartServer(TestOptions(TestAddress("127.0.9.40"), dir));
    TestPlayer player(TestAddress("127.0.9.40"));
    ASSERT_EQ(player.Authenticate("jo-code", "Jo")->status, 2);
    const std::size_t records = player.BalancesCount();

    // Range 2, gun 6 and wear 255 are the highest values the command takes; the refused commands
    // below go one past each of them.
    EXPECT_EQ(server->Execute("set-wear Jo 2 6 255"), "set 1");
    // The player, online, is sent the balances with the worn gun at once.
    ASSERT_TRUE(TestPlayer::WaitFor([&] { return player.BalancesCount() > records; }));
    const Account a = Decode(player.LastBalances());
    EXPECT_EQ(a.gunWear[server::GunIndex(2, 6)], 255);
    // The neighbouring gun is untouched, which would fail if the index were off by one.
    EXPECT_EQ(a.gunWear[server::GunIndex(2, 5)], 0);
    EXPECT_EQ(server->Execute("set-wear Nobody 0 0 1"), "set 0");

    EXPECT_EQ(server->Execute("bot-hit-percent 100"), "bots hit 100 %");
    EXPECT_EQ(server->Execute("bot-hit-percent league"), "bots hit at the league's odds");
    // The limits that follow from this list: ranges 0 to 2, guns 0 to 6, wear up to 255 and a
    // percentage from 0 to 100. An argument too many is refused just like one too few.
    for (const char* bad : {"set-wear", "set-wear Jo 0 0", "set-wear Jo 3 0 1", "set-wear Jo 0 7 1",
                            "set-wear Jo 0 0 256", "set-wear Jo 0 0 1 1", "bot-hit-percent",
                            "bot-hit-percent 101", "bot-hit-percent -1", "bot-hit-percent 5 5"})
        EXPECT_EQ(server->Execute(bad).rfind("error", 0), 0u) << bad;
    EXPECT_NE(server->Execute("status").find(", hits 0, misses 0,"), std::string::npos);
}

TEST(MasterStamina, ComesBackOverTime) {
    TempDir dir;
    auto server = StartServer(TestOptions(TestAddress("127.0.0.46"), dir));
    TestPlayer player(TestAddress("127.0.0.46"));
    ASSERT_EQ(player.Authenticate("hank-code", "Hank")->status, 2);
    const std::int64_t id = AccountIdOf(*server, "Hank");
    server->accounts().Modify(id, [&](Account& a) {
        // Stamina and staminaSince are set together because points are counted from that time.
        // With an old time left in place, the 40 could already have grown by the first check.
        a.stamina = 40;
        a.staminaSince = server->clock().NowSeconds();
        return true;
    });
    auto now = player.Request([](Client& c) { c.SendCMDGetBalances(); });
    ASSERT_TRUE(now);
    EXPECT_EQ(Decode(*now).stamina, 40);
    // Bytes 91 and 92 hold the seconds until the next point, high byte first. Just after the
    // change this lies between 1 and one full period.
    const int countdown = (*now)[91] << 8 | (*now)[92];
    EXPECT_GT(countdown, 0);
    EXPECT_LE(countdown, server::kStaminaPointSeconds);
    // 10.5 points' worth of time later: 10 points back, half a period to the next.
    server->clock().Advance(std::chrono::seconds(server::kStaminaPointSeconds * 21 / 2));
    auto later = player.Request([](Client& c) { c.SendCMDGetBalances(); });
    ASSERT_TRUE(later);
    // 40 plus the ten whole periods that have passed; the half period gives no point yet.
    EXPECT_EQ(Decode(*later).stamina, 50);
    // The half period already waited is kept and not started over. Two seconds of slack cover the
    // real time that passes between the requests.
    EXPECT_NEAR((*later)[91] << 8 | (*later)[92], server::kStaminaPointSeconds / 2, 2);
    // Long enough to reach the maximum from 50. Stamina stops there, and a full account reports a
    // countdown of 0.
    server->clock().Advance(std::chrono::hours(5));
    auto full = player.Request([](Client& c) { c.SendCMDGetBalances(); });
    EXPECT_EQ(Decode(*full).stamina, server::kStaminaMax);
    EXPECT_EQ((*full)[91] << 8 | (*full)[92], 0);
}

TEST(MasterSearch, AMatchFoundFrameReachesThePlayerAndTheBattleCostsStaminaAndARental) {
    TempDir dir;
    auto server = StartServer(TestOptions(TestAddress("127.0.0.47"), dir));
    TestPlayer player(TestAddress("127.0.0.47"));
    ASSERT_EQ(player.Authenticate("ivy-code", "Ivy")->status, 2);
    const std::int64_t id = AccountIdOf(*server, "Ivy");
    // A rental with a single battle left, so that this match uses it up and the fallback to the
    // default camouflage can be seen.
    server->accounts().Modify(id, [](Account& a) {
        a.camoOwned[5] = 1;
        a.equippedCamo = 5;
        return true;
    });
    // A league above the player's level is refused with balances and nothing queued.
    auto refused = player.Request([](Client& c) { c.SearchGame(8); });
    ASSERT_TRUE(refused);
    // Clears what the refused search may have left in the status, so the wait below can only be
    // satisfied by the new search.
    player.client->status = 0;
    player.client->SearchGame(0);  // bronze league, close range: open from level 1
    ASSERT_TRUE(player.WaitFor([&] { return player.client->status.load() == 2; }));
    EXPECT_EQ(player.client->ipGameServer, TestAddress("127.0.0.47"));
    const int slot = player.client->numberInRoom.load();
    // The slot came over the network and is used as an index into the client's arrays below, so
    // its range is asserted first and the test stops if it is wrong.
    ASSERT_TRUE(slot >= 0 && slot < 5);
    EXPECT_EQ(player.client->userName[slot].substr(0, 3), "Ivy");
    EXPECT_EQ(player.client->camo[slot], 5);
    EXPECT_EQ(player.client->guns[slot], 0);
    EXPECT_EQ(player.client->timeRespawn.load(), server::kRespawnSeconds);
    // The match-found frame and the balances are separate messages, so the client can know of the
    // match before it knows what the battle cost.
    ASSERT_TRUE(TestPlayer::WaitFor([&] {
        return Decode(player.LastBalances()).stamina < server::kStaminaMax;
    })) << "the balances after the match carry the battle's stamina";
    const Account after = *server->accounts().Load(id);
    EXPECT_EQ(after.stamina, server::kStaminaMax - server::kStaminaPerBattle);
    EXPECT_EQ(after.camoOwned[5], 0);
    EXPECT_EQ(after.equippedCamo, 0) << "a used-up rental falls back to the default camouflage";

    // Back from the battle, the client reconnects from the same socket and its ids start at 1
    // again: a new connection, answered in full.
    player.client->ConnectToServer(TestAddress("127.0.0.47"), 5000.0, true);
    player.client->status = 0;
    auto back = player.Authenticate("ivy-code", "Ivy");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, 2);
    // Signing in again after the battle must not charge its stamina a second time.
    EXPECT_EQ(Decode(player.LastBalances()).stamina,
              server::kStaminaMax - server::kStaminaPerBattle);
    // The re-authentication released the battle's slot, whose credit sends balances of its own:
    // the purchase shows in the balances that follow, whichever of the two comes first.
    ASSERT_TRUE(player.Request([](Client& c) { c.SendCMDBuyCamo(1); }));
    EXPECT_TRUE(TestPlayer::WaitFor([&] {
        return Decode(player.LastBalances()).camoOwned[1] == server::kCamoRentalBattles;
    })) << "the rental bought after the battle";
}

TEST(MasterBattleResults, AreCreditedWithLevelUpBonusesAndWear) {
    TempDir dir;
    auto server = StartServer(TestOptions(TestAddress("127.0.0.48"), dir));
    // The thresholds come from the built bundle itself, so a change to the level table moves the
    // expected experience with it. The money and crystal bonuses further down are written out as
    // numbers.
    const server::LoadedRules loaded = server::LoadContentRules(kBuiltBundlePath);
    const auto& thresholds = loaded.rules->Levels().LevelXP;
    TestPlayer player(TestAddress("127.0.0.48"));
    ASSERT_EQ(player.Authenticate("jack-code", "Jack")->status, 2);
    const Account before = Decode(player.LastBalances());
    server::BattleResult result;
    result.accountId = AccountIdOf(*server, "Jack");
    result.gameType = 1;                      // bronze, mid range: gun 0 of type 1
    result.experience = thresholds.at(1).XP;  // from level index 0 to 2
    result.money = 400;
    result.kills = 3;
    result.shots = 12;
    result.headShots = 1;
    result.accuracy = 42;
    result.leader = true;
    result.armourDollars = 100;
    result.respawnCrystals = 1;
    // No client request is sent here. Request is used for its wait: it runs the credit directly on
    // the store and returns the next balances the connected player receives.
    auto credited = player.Request([&](Client&) { server->accounts().ApplyBattleResult(result); });
    ASSERT_TRUE(credited) << "a connected player gets the credited balances at once";
    const Account a = Decode(*credited);
    // One result can carry a player over several thresholds. Experience equal to the second
    // threshold is enough to reach index 2, without having to exceed it.
    EXPECT_EQ(a.level, 2);
    EXPECT_EQ(a.xp, static_cast<std::uint32_t>(thresholds.at(1).XP));
    // 400 earned, 100 paid for armour, and the bonuses of both levels passed, 1000 and 1100. If
    // only the final level were rewarded, the sum would be 1000 short.
    EXPECT_EQ(a.usd, before.usd + 400 - 100 + 1000 + 1100);
    // One crystal spent on a respawn and five gained for each of the two levels, a net gain of 9.
    EXPECT_EQ(a.crystals, before.crystals - 1 + 5 + 5);
    EXPECT_EQ(a.battleXP, thresholds.at(1).XP);
    EXPECT_EQ(a.battleMoney, 400);
    EXPECT_EQ(a.battleKills, 3);
    EXPECT_EQ(a.battleShots, 12);
    EXPECT_EQ(a.battleHeadShots, 1);
    EXPECT_EQ(a.battleAccuracy, 42);
    EXPECT_EQ(a.battleAwards, 2);
    EXPECT_EQ(a.gunWear[server::GunIndex(1, 0)], 12);
    // Experience never reaches the last threshold, so the menus always have a next one.
    result.experience = 60000;
    // 400 results of 60000 come to 24 million experience, far more than a player gains in one
    // battle, and the store still has to stop below the last threshold. The battles are applied
    // one after another without waiting for the client.
    for (int i = 0; i < 400; ++i) server->accounts().ApplyBattleResult(result);
    EXPECT_LT(server->accounts().Load(result.accountId)->xp,
              static_cast<std::uint32_t>(thresholds.back().XP));
}

}  // namespace
}  // namespace longshot::test

namespace longshot::test {
namespace {

TEST(ReferenceServerStart, ASecondServerOnTheSameAddressFailsCleanlyAndTheFirstServesOn) {
    TempDir dirA, dirB;
    auto first = StartServer(TestOptions(TestAddress("127.0.0.53"), dirA));
    // Its data directory is its own, so the address is the only thing the two servers compete for.
    server::ReferenceServer second(TestOptions(TestAddress("127.0.0.53"), dirB));
    // Start returns an empty string on success and otherwise a message that says what went wrong.
    const std::string error = second.Start();
    EXPECT_NE(error, "");
    EXPECT_FALSE(second.running());
    // The same data directory is refused too: its admin socket still answers.
    server::ReferenceServer sameDir(TestOptions(TestAddress("127.0.0.54"), dirA));
    // Here it is the other way round: a different address but the first server's data directory.
    // The message must say that another server is there.
    EXPECT_NE(sameDir.Start().find("another server"), std::string::npos);
    // Signing in after both failed starts shows that neither attempt took the address or the data
    // away from the running server.
    TestPlayer player(TestAddress("127.0.0.53"));
    auto answer = player.Authenticate("mia-code", "Mia");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 2);
}

TEST(ReferenceServerStart, ABundleTheClientCouldNotUseIsAnErrorNamingIt) {
    TempDir dir;
    const auto bundle = dir / "weaponsettings";
    // The bundle is written correctly and holds a single file with an empty list, so the start
    // fails because of its contents and not because the file is missing or cannot be opened.
    ASSERT_EQ(WriteBundleZip({{"skills.json", "{\"SKILLS\": []}"}}, bundle), "");
    auto options = TestOptions(TestAddress("127.0.0.55"), dir);
    options.bundlePath = bundle;
    server::ReferenceServer server(options);
    const std::string error = server.Start();
    // The message has to contain the full path, so that an operator can tell which bundle was
    // refused.
    EXPECT_NE(error.find(bundle.string()), std::string::npos) << error;
    EXPECT_FALSE(server.running());
}

}  // namespace
}  // namespace longshot::test
