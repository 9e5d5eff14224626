// Creation of the controller: the master's address, the one client, the surviving instance, and
// the wrappers reaching the client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "battle/ScoreControl.h"
#include "menu/MasterFrames.h"
#include "network/FrameBuffers.h"
#include "network/NetworkFixture.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "support/TestAddress.h"

namespace longshot {
namespace {

using NetworkCreation = test::NetworkFixture;

TEST_F(NetworkCreation, AnUnresolvableMasterStillGivesAClientThatSendsNowhere) {
    auto& n = CreateNetwork("no-such-host.invalid");
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Error, "no-such-host.invalid"));
    ASSERT_TRUE(NetworkControl::client);
    EXPECT_EQ(NetworkControl::host, "");
    // Requests are taken and dropped; nothing crashes, nothing leaves the process.
    const int dropped = NetworkControl::client->counters.droppedSends;
    n.SendGoogleIdAuth("code", "name");
    n.SendCMDGetBalances();
    EXPECT_GT(NetworkControl::client->counters.droppedSends, dropped);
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

// The search forgets the components of the battle before (the next battle scene brings its
// own), and the match found loads the battle scene of the searched game type's range.
TEST_F(NetworkCreation, ASearchForgetsTheBattleComponentsAndItsMatchLoadsTheRangesScene) {
    struct Case {
        int gameType;
        const char* scene;
    };
    for (const Case c :
         {Case{0, "Level_00"}, Case{4, "Level_01"}, Case{8, "Level_02"}, Case{5, "Level_02"}}) {
        SCOPED_TRACE(c.gameType);
        engine_ = std::make_unique<Engine>();
        std::string loaded;
        for (const char* scene : {"Level_00", "Level_01", "Level_02"})
            engine().RegisterScene(scene, [&loaded, scene](Engine&) { loaded = scene; });
        auto& n = CreateNetwork();
        engine().Step(0.016f);
        // What the battle before left behind.
        GameObject* camera = GameObject::Create("Main Camera");
        n.LevelControl = camera->AddComponent<LevelControl>();
        n.GameControl = camera->AddComponent<GameControl>();
        n.ScoreControl = camera->AddComponent<ScoreControl>();
        n.GUIControl = camera->AddComponent<GUIControl>();

        const auto master = asio::ip::make_address_v4(NetworkControl::host);
        test::FeedFromMaster(1, 15, test::AuthAnswerBytes(2, 5, "1.0.9"), master);
        n.StartSearchGame(c.gameType);
        EXPECT_EQ(n.numberReqGameMode, c.gameType);
        EXPECT_EQ(NetworkControl::client->status, 1);
        EXPECT_FALSE(n.LevelControl);
        EXPECT_FALSE(n.GameControl);
        EXPECT_FALSE(n.ScoreControl);
        EXPECT_FALSE(n.GUIControl);

        // The match: a game server nobody answers on, slot 0.
        std::vector<std::uint8_t> match(113, 0);
        const auto server = test::TestAddressBytes("127.0.8.3");
        std::copy(server.begin(), server.end(), match.begin());
        test::FeedFromMaster(2, 9, match, master);
        ASSERT_EQ(NetworkControl::client->status, 2);
        engine().Step(0.016f);
        engine().Step(0.016f);
        EXPECT_EQ(loaded, c.scene);
        EXPECT_EQ(NetworkControl::client->status, 3);
        engine_.reset();
        NetworkControl::client.reset();
    }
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
