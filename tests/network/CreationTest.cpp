// Creation of the controller: the master's address, the one client, the surviving instance, and
// the wrappers reaching the client.
#include <gtest/gtest.h>

#include "network/FrameBuffers.h"
#include "network/NetworkFixture.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"

namespace longshot {
namespace {

using NetworkCreation = test::NetworkFixture;

TEST_F(NetworkCreation, AnUnresolvableMasterStillGivesAClientThatSendsNowhere) {
    auto& n = CreateNetwork("no-such-host.invalid");
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Error, "no-such-host.invalid"));
    ASSERT_TRUE(NetworkControl::client);
    EXPECT_EQ(NetworkControl::host, "");
    // Requests are taken and dropped; nothing crashes, nothing leaves the process.
    const int dropped = NetworkControl::client->rejected.droppedSends;
    n.SendGoogleIdAuth("code", "name");
    n.SendCMDGetBalances();
    EXPECT_GT(NetworkControl::client->rejected.droppedSends, dropped);
    EXPECT_EQ(NetworkControl::client->countSend, 0);
    // The handler is still subscribed and works as ever.
    n.OnReceiveGameDataHandler(test::BalancesFrame(1, 7, 0));
    EXPECT_EQ(n.TakeBalances()->usd, 7);
    engine().Step(0.016f);
}

TEST_F(NetworkCreation, AResolvedMasterIsKeptAsDottedText) {
    CreateNetwork("localhost");
    EXPECT_EQ(NetworkControl::host, "127.0.0.1");
    EXPECT_EQ(NetworkControl::client->IpText(), "127.0.0.1");
    EXPECT_TRUE(NetworkControl::client->isMasterConnect);
    EXPECT_DOUBLE_EQ(NetworkControl::client->timeTickSend, 5000.0);
}

TEST_F(NetworkCreation, NoMasterHostMeansTheEmbeddedServers) {
    EXPECT_EQ(NetworkControl::MasterHostName(""), "127.0.0.1");
    EXPECT_EQ(NetworkControl::MasterHostName("master.example"), "master.example");
}

TEST_F(NetworkCreation, TheFirstInstanceSurvivesAndACopyRemovesItself) {
    engine_ = std::make_unique<Engine>();
    engine().SetResolution(800, 600, false);
    engine().RegisterScene("Menu", [this](Engine&) { CreateNetwork(); });
    engine().LoadScene("Menu");
    engine().Step(0.016f);
    NetworkControl* first = NetworkControl::_instance.get();
    ASSERT_NE(first, nullptr);
    Client* client = NetworkControl::client.get();
    EXPECT_EQ(NetworkControl::startScreenWidth, 800);
    EXPECT_EQ(NetworkControl::startScreenHeight, 600);

    NetworkControl::endGame = true;
    engine().LoadScene("Menu");  // the return to the menu brings a copy along
    engine().Step(0.016f);
    engine().Step(0.016f);
    EXPECT_EQ(NetworkControl::_instance.get(), first);
    EXPECT_EQ(NetworkControl::client.get(), client);  // never replaced
    EXPECT_FALSE(NetworkControl::endGame);            // the copy reset it for the next battle
    EXPECT_EQ(engine().FindObjectsOfType<NetworkControl>().size(), 1u);
    // The survivor still receives.
    first->OnReceiveGameDataHandler(test::BalancesFrame(1, 5, 5));
    EXPECT_TRUE(first->flReceiveBalances);
}

TEST_F(NetworkCreation, ASearchForgetsTheBattleComponentsAndRemembersTheGameType) {
    auto& n = CreateNetwork();
    n.StartSearchGame(4);
    EXPECT_EQ(n.numberReqGameMode, 4);
    EXPECT_EQ(NetworkControl::client->status, 1);
    EXPECT_EQ(n.numberReqGameMode % 3, 1);  // "Level_01"
}

TEST_F(NetworkCreation, TheClientIsStoppedAndGoneWhenTheApplicationQuits) {
    auto& n = CreateNetwork();
    ASSERT_TRUE(NetworkControl::client);
    Application::Quit();
    engine().Step(0.016f);
    EXPECT_FALSE(NetworkControl::client);
    n.SendCMDGetBalances();  // a late request from another component's quit does nothing
}

TEST_F(NetworkCreation, TheHandlerNeverReachesADestroyedController) {
    auto& n = CreateNetwork();
    Client* client = NetworkControl::client.get();
    Destroy(&n.gameObject());  // the controller goes, the static client stays
    engine().Step(0.016f);
    ASSERT_EQ(engine().FindObjectsOfType<NetworkControl>().size(), 0u);
    ASSERT_EQ(NetworkControl::client.get(), client);
    client->OnReceiveGameData(test::BalancesFrame(1, 5, 5));  // would write into freed memory
}

}  // namespace
}  // namespace longshot
