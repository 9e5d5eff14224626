// The bundle download routine against a real HTTP server on 127.0.0.101 serving the built bundle:
// the first start downloads it, a later one opens it from the cache; a failed download leaves the
// error screen up and lets no balances through.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include "MenuScene.h"
#include "bundle/BundleInfo.h"

namespace longshot {
namespace {

constexpr const char* kContentAddress = "127.0.0.101";

class BundleServer {
public:
    explicit BundleServer(bool serveBundle) {
        std::ifstream in(kBuiltBundlePath, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        server_.Get("/AssetBundles/Android/weaponsettings",
                    [this, serveBundle](const httplib::Request&, httplib::Response& response) {
                        ++downloads;
                        if (serveBundle)
                            response.set_content(bytes_, "application/octet-stream");
                        else
                            response.status = 404;
                    });
        port_ = server_.bind_to_any_port(kContentAddress);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BundleServer() {
        server_.stop();
        thread_.join();
    }
    std::string host() const { return std::string(kContentAddress) + ":" + std::to_string(port_); }

    std::atomic<int> downloads{0};

private:
    std::string bytes_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class BundleDownloadRoutine : public test::MenuScene {
protected:
    // Steps frames until the condition holds, at most a few seconds of real time.
    template <class Condition>
    bool StepUntil(Condition condition) {
        for (int i = 0; i < 1000 && !condition(); ++i) {
            engine.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return condition();
    }
};

TEST_F(BundleDownloadRoutine, DownloadsOnceThenOpensFromTheCache) {
    BundleServer server(true);
    engine.Service<Config>().contentHost = server.host();
    Build();
    AuthAnswer(2, kBuiltBundleVersion, "1.0.9");
    engine.Step(kFrame);
    ASSERT_TRUE(StepUntil([&] { return network->statusSettingsLoaded > 0; }));

    EXPECT_EQ(server.downloads, 1);
    EXPECT_FALSE(Shown(menu->LoadingWeaponBundle));
    EXPECT_TRUE(Shown(menu->MainBackground));  // the main menu
    EXPECT_EQ(menu->LastWindowId(), 0);
    ASSERT_TRUE(menu->OpenBundle());
    EXPECT_EQ(menu->OpenBundle()->name, "weaponsettings");
    ASSERT_TRUE(menu->ExperienceTable());
    EXPECT_FALSE(menu->ExperienceTable()->LevelXP.empty());
    EXPECT_EQ(menu->LeagueTable().LevelType.size(), 9u);

    // The first balances after it: a fresh installation sees the marks of new guns and skills.
    Balances(100000, 0, 50);
    engine.Step(kFrame);
    EXPECT_EQ(menu->USDBalance->text, "$ 100000");
    EXPECT_EQ(menu->CrystalBalance->text, "0");
    EXPECT_EQ(menu->TextLevel->text, "LVL 1");
    EXPECT_FLOAT_EQ(menu->SliderLevel->value, 50.0f / 100.0f);
    EXPECT_TRUE(Shown(menu->GOIndicatorNewGunT0));
    EXPECT_TRUE(Shown(menu->GOIndicatorNewSkill));

    // Authenticated again (as after a battle): the cached copy replaces the open one, with no
    // second download.
    Logging::Memory().Clear();
    menu->ShowLoadingAuthMasterServer();  // as the reconnection does before it sends the identity
    AuthAnswer(2, kBuiltBundleVersion, "1.0.9");
    engine.Step(kFrame);
    EXPECT_EQ(network->statusSettingsLoaded, 0);
    ASSERT_TRUE(StepUntil([&] { return network->statusSettingsLoaded > 0; }));
    EXPECT_EQ(server.downloads, 1);
    EXPECT_TRUE(Logging::Memory().Contains("Bundle: weaponsettings is deleted."));
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
}

TEST_F(BundleDownloadRoutine, RepeatsOfTheAcceptedAnswerStartNoSecondDownload) {
    BundleServer server(true);
    engine.Service<Config>().contentHost = server.host();
    Build();
    menu->ShowLoadingAuthMasterServer();
    // The master repeats its answer until it is acknowledged: a copy reaches the next frame,
    // while the download runs.
    AuthAnswer(2, kBuiltBundleVersion, "1.0.9");
    engine.Step(kFrame);
    AuthAnswer(2, kBuiltBundleVersion, "1.0.9");
    engine.Step(kFrame);
    ASSERT_TRUE(StepUntil([&] { return network->statusSettingsLoaded > 0; }));
    for (int i = 0; i < 20; ++i) engine.Step(kFrame);  // a second routine would end by now

    EXPECT_EQ(server.downloads, 1);
    EXPECT_FALSE(Logging::Memory().Contains("Bundle: weaponsettings is deleted."));
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);

    // A late copy after the bundle is loaded: the player has moved on from the main menu, which
    // is not shown again, and the balances still get through.
    menu->MainBackground->SetActive(false);
    AuthAnswer(2, kBuiltBundleVersion, "1.0.9");
    Balances(777, 3);
    for (int i = 0; i < 20; ++i) engine.Step(kFrame);
    EXPECT_EQ(server.downloads, 1);
    EXPECT_FALSE(Shown(menu->MainBackground));
    EXPECT_FALSE(Shown(menu->LoadingWeaponBundle));
    EXPECT_EQ(network->statusSettingsLoaded, 1);
    EXPECT_EQ(menu->USDBalance->text, "$ 777");
}

TEST_F(BundleDownloadRoutine, AFailedDownloadShowsTheErrorScreenAndHoldsBackTheBalances) {
    BundleServer server(false);
    // Credentials in the address stay out of the log.
    engine.Service<Config>().contentHost = "player:secret@" + server.host();
    Build();
    menu->USDBalance->text = "none";
    AuthAnswer(2, kBuiltBundleVersion, "1.0.9");
    engine.Step(kFrame);
    ASSERT_TRUE(StepUntil([&] { return Shown(menu->LoadingWeaponBundleError); }));

    EXPECT_FALSE(Shown(menu->LoadingWeaponBundle));
    EXPECT_FALSE(Shown(menu->MainBackground));
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Error, "weaponsettings"));
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Error, "HTTP status 404"));
    EXPECT_FALSE(Logging::Memory().Contains("secret"));
    EXPECT_FALSE(menu->OpenBundle());
    EXPECT_EQ(network->statusSettingsLoaded, 0);

    Balances(10000, 5);
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(menu->USDBalance->text, "none");
}

}  // namespace
}  // namespace longshot
