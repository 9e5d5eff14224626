// The controller's client against a real master peer on 127.0.0.90: the identity reaches the
// master through the wrapper, and the master's auth answer and balances come back through the
// client's receive thread into the records.
#include <gtest/gtest.h>

#include <vector>

#include "ClientLibrary/Eventually.h"
#include "ClientLibrary/UdpPeer.h"
#include "ClientLibrary/WAKETx.h"
#include "network/NetworkFixture.h"
#include "platform/log/Logging.h"
#include "support/TestAddress.h"

using longshot::test::TestAddress;

namespace longshot {
namespace {

const std::string kMasterAddress = TestAddress("127.0.0.90");

// A reliable master frame: the message id, then the data.
test::Bytes MasterFrame(std::uint8_t code, std::uint32_t id, std::vector<std::uint8_t> data) {
    std::vector<std::uint8_t> all = {
        static_cast<std::uint8_t>(id >> 24), static_cast<std::uint8_t>(id >> 16),
        static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
    all.insert(all.end(), data.begin(), data.end());
    return WAKETx::Frame(code, all);
}

std::vector<std::uint8_t> BalancesData(int usd) {
    std::vector<std::uint8_t> record(122, 0);
    record[0] = static_cast<std::uint8_t>(usd >> 16);
    record[1] = static_cast<std::uint8_t>(usd >> 8);
    record[2] = static_cast<std::uint8_t>(usd);
    record[90] = 100;  // stamina
    return record;
}

using LoopbackMaster = test::NetworkFixture;

TEST_F(LoopbackMaster, AuthAnswerAndBalancesArriveThroughTheClient) {
    test::UdpPeer master(kMasterAddress, kMasterServerPort);
    auto& n = CreateNetwork(kMasterAddress, "1.0.9");
    n.SendGoogleIdAuth("auth-code", "Player");
    const auto request = master.Next();
    ASSERT_TRUE(request) << "the sign-in request did not reach the master";
    const auto client = request->from;

    master.SendTo(client,
                  MasterFrame(15, 1, {2, 0x00, 0x07, 0x13, 0x89, 5, '1', '.', '0', '.', '9'}));
    ASSERT_TRUE(test::Eventually([&] { return n.flReceiveAuthAnswer.load(); }));
    const auto answer = n.TakeAuthAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->statusAuth, 2);
    EXPECT_EQ(answer->versionBundleWeaponSettings, 7);
    EXPECT_FALSE(answer->flVersionNotMatch);

    // Two balances in one datagram: the second is the one kept.
    auto datagram = MasterFrame(20, 2, BalancesData(10000));
    const auto second = MasterFrame(20, 3, BalancesData(12345));
    datagram.insert(datagram.end(), second.begin(), second.end());
    master.SendTo(client, datagram);
    ASSERT_TRUE(test::Eventually([&] { return n.inputDataBalances.load()->usd == 12345; }));
    const auto balances = n.TakeBalances();
    ASSERT_TRUE(balances);
    EXPECT_EQ(balances->usd, 12345);
    EXPECT_EQ(balances->stamina, 100);

    // Back on the master after a battle: the same identity again, byte for byte, as the first
    // request of the new connection.
    NetworkControl::client->ConnectToServer(NetworkControl::host, 5000, true);
    ASSERT_TRUE(n.SendLastIdentityAgain());
    // Acknowledgements of the frames above may still be on their way: look past them.
    bool sentAgain = false;
    while (auto next = master.Next()) {
        if ((sentAgain = next->bytes == request->bytes)) break;
    }
    EXPECT_TRUE(sentAgain);
}

// A master that takes the identity and says nothing: one warning after 15 s of game time naming
// it, then one line when it finally answers.
TEST_F(LoopbackMaster, ASilentMasterIsWarnedAboutOnceAndItsAnswerNoted) {
    const std::string address = TestAddress("127.0.8.1");
    test::UdpPeer master(address, kMasterServerPort);
    auto& n = CreateNetwork(address);
    Logging::Memory().Clear();
    engine().Step(0.1f);
    n.SendGoogleIdAuth("auth-code", "Player");
    const auto request = master.Next();
    ASSERT_TRUE(request);
    const auto count = [](std::string_view text) {
        int found = 0;
        for (const auto& line : Logging::Memory().Lines())
            found += line.text.find(text) != std::string::npos;
        return found;
    };
    const std::string warning = "no answer from the master " + address + " (" + address + ")";
    for (int second = 1; second <= 14; ++second) engine().Step(1.0f);
    EXPECT_EQ(count(warning), 0);
    for (int second = 15; second <= 40; ++second) engine().Step(1.0f);
    EXPECT_EQ(count(warning), 1);
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, warning));

    master.SendTo(request->from,
                  MasterFrame(15, 1, {2, 0x00, 0x07, 0x13, 0x89, 5, '1', '.', '0', '.', '9'}));
    ASSERT_TRUE(test::Eventually([&] { return n.flReceiveAuthAnswer.load(); }));
    for (int frame = 0; frame < 3; ++frame) engine().Step(0.1f);
    EXPECT_EQ(count("Network: the master " + address + " (" + address + ") answered after 40 s"),
              1);
    EXPECT_EQ(count(warning), 1);
}

// Signed in, then a purchase into a master gone silent (restarted, or lost): the same single
// warning 15 s after the first unanswered request, however often the player clicks meanwhile.
TEST_F(LoopbackMaster, ARequestAfterSignInIsWatchedLikeTheSignIn) {
    const std::string address = TestAddress("127.0.8.2");
    test::UdpPeer master(address, kMasterServerPort);
    auto& n = CreateNetwork(address);
    n.SendGoogleIdAuth("auth-code", "Player");
    const auto request = master.Next();
    ASSERT_TRUE(request);
    master.SendTo(request->from,
                  MasterFrame(15, 1, {2, 0x00, 0x07, 0x13, 0x89, 5, '1', '.', '0', '.', '9'}));
    ASSERT_TRUE(test::Eventually([&] { return n.flReceiveAuthAnswer.load(); }));
    engine().Step(0.1f);
    Logging::Memory().Clear();

    n.SendCMDRequestBuyUSD(0);
    const std::string warning = "no answer from the master " + address + " (" + address + ")";
    for (int second = 1; second <= 14; ++second) {
        if (second == 10) n.SendCMDRequestBuyUSD(0);
        engine().Step(1.0f);
    }
    EXPECT_FALSE(Logging::Memory().Contains(Logging::Level::Warning, warning));
    for (int second = 15; second <= 20; ++second) engine().Step(1.0f);
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, warning));
}

TEST_F(LoopbackMaster, NoIdentityToSendAgainBeforeTheFirst) {
    test::UdpPeer master(TestAddress("127.0.0.92"), kMasterServerPort);
    auto& n = CreateNetwork(TestAddress("127.0.0.92"));
    EXPECT_FALSE(n.SendLastIdentityAgain());
    EXPECT_FALSE(master.Next(std::chrono::milliseconds(100)));
}

}  // namespace
}  // namespace longshot
