// The bundle download routine against a real HTTP server on 127.0.0.101 serving the built bundle:
// the first start downloads it, a later one opens it from the cache; a failed download leaves the
// error screen up and lets no balances through.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "MenuScene.h"
#include "bundle/BundleInfo.h"
#include "support/TestAddress.h"

namespace longshot {
namespace {

using test::TestAddress;

const std::string kContentAddress = TestAddress("127.0.0.101");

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
    // The answer itself holds the balances back again; the cached copy may open within the next
    // frame already, so that is no moment to look.
    EXPECT_EQ(network->statusSettingsLoaded, 0);
    engine.Step(kFrame);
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

// The new-gun marks (one per gun type) light for guns 0 to 5 that the player's level has
// unlocked and that were never looked at ("GunView" type "_" gun is not 1); the new-skill mark
// when "SkillView" is not the player's level. The built bundle's unlock levels, guns 0..6:
// type 0: 1 2 4 6 9 13 17; type 1: 1 3 5 8 11 15 19; type 2: 1 5 7 10 13 17 21.
TEST_F(BundleDownloadRoutine, NewGunAndNewSkillMarks) {
    struct Case {
        const char* name;
        int level;  // the player's level (the record holds it less one)
        std::vector<std::pair<std::string, int>> prefs;
        bool gunMarks[3];
        bool skillMark;
    };
    const auto viewedUpTo = [](int lastGun) {
        std::vector<std::pair<std::string, int>> prefs;
        for (int t = 0; t < 3; ++t)
            for (int g = 0; g <= lastGun; ++g)
                prefs.emplace_back("GunView" + std::to_string(t) + "_" + std::to_string(g), 1);
        return prefs;
    };
    auto withSkillView = [](std::vector<std::pair<std::string, int>> prefs, int level) {
        prefs.emplace_back("SkillView", level);
        return prefs;
    };
    const Case cases[] = {
        {"a fresh installation at level 1", 1, {}, {true, true, true}, true},
        {"the first guns looked at, the skills seen", 1, withSkillView(viewedUpTo(0), 1),
         {false, false, false}, false},
        {"only the value 1 means looked at", 1,
         {{"GunView0_0", 2}, {"GunView1_0", 1}, {"GunView2_0", 1}, {"SkillView", 1}},
         {true, false, false}, false},
        {"below the unlock level of type 1 and 2's second guns", 2,
         withSkillView(viewedUpTo(0), 1), {true, false, false}, true},
        {"gun 6 unlocked and never looked at lights nothing", 21,
         withSkillView(viewedUpTo(5), 21), {false, false, false}, false},
    };

    BundleServer server(true);
    engine.Service<Config>().contentHost = server.host();
    Build();
    AuthAnswer(2, kBuiltBundleVersion, "1.0.9");
    engine.Step(kFrame);
    ASSERT_TRUE(StepUntil([&] { return network->statusSettingsLoaded > 0; }));

    const Ref<GameObject>* gunMarks[] = {&menu->GOIndicatorNewGunT0, &menu->GOIndicatorNewGunT1,
                                         &menu->GOIndicatorNewGunT2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : c.prefs) PlayerPrefs::SetInt(key, value);
        for (const Ref<GameObject>* mark : gunMarks) (*mark)->SetActive(false);
        menu->GOIndicatorNewSkill->SetActive(false);
        menu->USDBalance->text = "none";

        Balances(1000, 0, 0, c.level - 1);
        engine.Step(kFrame);
        ASSERT_EQ(menu->USDBalance->text, "$ 1000");  // the refresh ran
        for (int t = 0; t < 3; ++t) EXPECT_EQ(Shown(*gunMarks[t]), c.gunMarks[t]) << "type " << t;
        EXPECT_EQ(Shown(menu->GOIndicatorNewSkill), c.skillMark);
    }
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
