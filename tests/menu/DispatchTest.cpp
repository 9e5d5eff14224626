// The per-frame dispatch of NetworkControl on the menu: the master's verdicts and the balances.
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "ClientLibrary/UdpPeer.h"
#include "MenuScene.h"
#include "support/TestAddress.h"

namespace longshot {
namespace {

using Dispatch = test::MenuScene;

using test::TestAddress;

const std::string kMasterAddress = TestAddress("127.0.0.102");
const std::string kHoldingContentAddress = TestAddress("127.0.3.2");

// A content server that holds every request until it is destroyed, then refuses it: a download
// the dispatch starts is still running whatever the test looks at meanwhile, however slowly the
// test runs (a download failing at once would take the loading screen down before the check).
class HoldingContentServer {
public:
    HoldingContentServer() {
        server_.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return release_; });
            response.status = 503;
        });
        port_ = server_.bind_to_any_port(kHoldingContentAddress);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HoldingContentServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string host() const {
        return kHoldingContentAddress + ":" + std::to_string(port_);
    }

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    int port_ = 0;
    std::thread thread_;
};

struct AuthCase {
    const char* name;
    int statusAuth;
    const char* requiredVersion;
    Ref<GameObject> GUIMenuControl::*screen;
    const char* message;  // the screen's text; null: not checked
};

class AuthAnswerScreens : public test::MenuScene, public ::testing::WithParamInterface<AuthCase> {};

TEST_P(AuthAnswerScreens, ShowTheirScreenOnce) {
    const AuthCase& c = GetParam();
    HoldingContentServer content;  // only the accepted answer starts a download
    engine.Service<Config>().contentHost = content.host();
    Build();
    // No cache yet: an accepted answer's download waits at its first step, so the loading
    // screen is what the frame shows (the download itself would fail at once here, at a speed
    // that decides nothing about the screens).
    Caching::SetCacheDirectory({});
    menu->ShowLoadingAuthMasterServer();
    ASSERT_TRUE(Shown(menu->LoadingAuthMasterServer));

    AuthAnswer(c.statusAuth, 3, c.requiredVersion);
    engine.Step(kFrame);

    EXPECT_TRUE(Shown(menu->*(c.screen)));
    EXPECT_FALSE(Shown(menu->LoadingAuthMasterServer));
    if (c.message) {
        EXPECT_EQ(TextOf(menu->*(c.screen)), c.message);
    }
    for (auto other :
         {&GUIMenuControl::LoadingWeaponBundle, &GUIMenuControl::AuthServerGooglePlayIdError,
          &GUIMenuControl::AuthMasterServerError, &GUIMenuControl::TechWorkServer,
          &GUIMenuControl::UpdateGame}) {
        if (other != c.screen) {
            EXPECT_FALSE(Shown(menu->*other));
        }
    }
    EXPECT_FALSE(network->flReceiveAuthAnswer);
}

INSTANTIATE_TEST_SUITE_P(
    Dispatch, AuthAnswerScreens,
    ::testing::Values(
        AuthCase{"Accepted", 2, "1.0.9", &GUIMenuControl::LoadingWeaponBundle, nullptr},
        AuthCase{"IdentityRefused", 0, "1.0.9", &GUIMenuControl::AuthServerGooglePlayIdError,
                 "Google Play Account Verification Error."},
        AuthCase{"Blocked", 1, "1.0.9", &GUIMenuControl::AuthMasterServerError,
                 "Account is blocked."},
        AuthCase{"Maintenance", 3, "1.0.9", &GUIMenuControl::TechWorkServer,
                 "Work on the server. Please try again later."},
        AuthCase{"VersionMismatch", 2, "1.1.0", &GUIMenuControl::UpdateGame, nullptr}),
    [](const ::testing::TestParamInfo<AuthCase>& info) { return std::string(info.param.name); });

TEST_F(Dispatch, AVersionMismatchAsksForTheUpdateWithTheRunningVersion) {
    Build();
    AuthAnswer(2, 3, "1.1.0");
    engine.Step(kFrame);
    ASSERT_TRUE(Shown(menu->UpdateGame));
    EXPECT_EQ(TextOf("TextPanelUpdate"), "Please Update Game. (1.0.9)");
    // Nothing else is loaded.
    EXPECT_FALSE(Shown(menu->LoadingWeaponBundle));
}

TEST_F(Dispatch, TwoBalancesBetweenTwoFramesShowOnlyTheLater) {
    Build();
    menu->ShowMainMenu();
    {
        std::lock_guard lock(network->thisLock);
        network->statusAuth = 2;
    }
    network->statusSettingsLoaded = 1;
    Balances(100000, 0);
    Balances(250, 7, 0, 4, 50);
    engine.Step(kFrame);

    EXPECT_EQ(menu->USDBalance->text, "$ 250");
    EXPECT_EQ(menu->CrystalBalance->text, "7");
    EXPECT_EQ(menu->TextLevel->text, "LVL 5");
    EXPECT_FLOAT_EQ(menu->SliderStamina->value, 0.5f);
    EXPECT_EQ(TextOf("stamina"), "STAMINA");
    EXPECT_EQ(TextOf("TextButtonFight"), "FIGHT");
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Info, "Balances"));
    EXPECT_FALSE(network->flReceiveBalances);

    // Nothing new: the next frame refreshes nothing.
    menu->USDBalance->text = "untouched";
    engine.Step(kFrame);
    EXPECT_EQ(menu->USDBalance->text, "untouched");
}

TEST_F(Dispatch, BalancesWaitForTheBundle) {
    Build();
    menu->ShowMainMenu();
    menu->USDBalance->text = "none";
    {
        std::lock_guard lock(network->thisLock);
        network->statusAuth = 2;
    }
    Balances(10000, 5);
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(menu->USDBalance->text, "none");
    EXPECT_TRUE(network->flReceiveBalances);

    network->statusSettingsLoaded = 1;
    engine.Step(kFrame);
    EXPECT_EQ(menu->USDBalance->text, "$ 10000");
    EXPECT_EQ(menu->CrystalBalance->text, "5");
}

TEST_F(Dispatch, ARefusedAnswerLetsNoBalancesThrough) {
    Build();
    menu->ShowMainMenu();
    menu->USDBalance->text = "none";
    network->statusSettingsLoaded = 1;
    AuthAnswer(3, 3, "1.0.9");  // maintenance; the answer also forgets the loaded bundle
    Balances(10000, 5);
    engine.Step(kFrame);
    EXPECT_EQ(menu->USDBalance->text, "none");
    EXPECT_EQ(network->statusSettingsLoaded, 0);
}

TEST_F(Dispatch, BackInTheMenuReconnectsWithTheFallbackIdentity) {
    // A real master peer: what the client sends is compared byte for byte.
    test::UdpPeer master(kMasterAddress, kMasterServerPort);
    Config& config = engine.Service<Config>();
    config.masterHost = kMasterAddress;
    config.fallbackAuthId = "fallback-id-7";
    config.fallbackUserName = "Fallback Player";
    Build();
    // The sign-in failed and the player went on without it.
    menu->IgnoreLoadingGooglePlayIdError();
    EXPECT_TRUE(Shown(menu->LoadingAuthMasterServer));
    const auto first = master.Next();
    ASSERT_TRUE(first) << "the fallback identity did not reach the master";
    const std::string sent(first->bytes.begin(), first->bytes.end());
    EXPECT_NE(sent.find("fallback-id-7"), std::string::npos);
    EXPECT_NE(sent.find("Fallback Player"), std::string::npos);

    // Back in the menu after a battle.
    NetworkControl::client->status = -1;
    menu->HideLoadingAuthMasterServer();
    engine.Step(kFrame);
    EXPECT_EQ(NetworkControl::client->status, 0);
    EXPECT_TRUE(Shown(menu->LoadingAuthMasterServer));
    EXPECT_EQ(TextOf(menu->LoadingAuthMasterServer), "Connecting to server...");
    // The same fallback identity again, not the sign-in component's empty fields; anything
    // else the client sends meanwhile is looked past.
    bool sentAgain = false;
    while (auto next = master.Next()) {
        if ((sentAgain = next->bytes == first->bytes)) break;
    }
    EXPECT_TRUE(sentAgain);
}

TEST_F(Dispatch, ADisconnectOrderedByTheMasterLoadsTheMenu) {
    bool menuLoaded = false;
    SceneManager::RegisterScene("Menu", [&](Engine&) { menuLoaded = true; });
    Build();
    NetworkControl::client->flDisconnect = true;
    engine.Step(kFrame);
    EXPECT_EQ(NetworkControl::client->status, -2);
    EXPECT_FALSE(NetworkControl::client->flDisconnect);
    engine.Step(kFrame);
    EXPECT_TRUE(menuLoaded);
}

TEST_F(Dispatch, SignedInElsewhereTheMenuWaitsForThePlayerThroughAnyDisconnect) {
    bool menuLoaded = false;
    SceneManager::RegisterScene("Menu", [&](Engine&) { menuLoaded = true; });
    Build();
    NetworkControl::client->flOpenedElsewhere = true;
    engine.Step(kFrame);
    EXPECT_TRUE(Shown(menu->OpenedElsewhere));
    // The master's plain disconnect would have us authenticate again by itself, taking the
    // account back from the other device, which would then take it back from us.
    NetworkControl::client->flDisconnect = true;
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_FALSE(menuLoaded);
    EXPECT_NE(NetworkControl::client->status, -2);
    EXPECT_TRUE(Shown(menu->OpenedElsewhere));
}

}  // namespace
}  // namespace longshot
