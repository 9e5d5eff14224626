// The league and range screen on the real menu scene, with the built content bundle taken from
// the cache (no download) and the master's answers fed through the offline client's receive
// path: which league opens, the arrows at both ends, the lock panels from the league table, and
// what each range button sends.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "ClientLibrary/UdpPeer.h"
#include "bundle/BundleInfo.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneFixture.h"
#include "support/TempDir.h"
#include "text/Translations.h"

namespace longshot::test {
namespace {

constexpr const char* kContentHost = "content.invalid";  // never asked: the cache has it
constexpr float kDimmed = 30.0f / 255.0f;

class ModeSelect : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Caching::SetCacheDirectory(dataDir / "bundles");
        engine.Service<Config>().contentHost = kContentHost;
        std::ifstream in(kBuiltBundlePath, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        ASSERT_EQ(Caching::defaultCache().Store(std::string("http://") + kContentHost +
                                                    "/AssetBundles/Android/weaponsettings",
                                                kBuiltBundleVersion, bytes),
                  "");
    }

    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        SceneFixture::TearDown();
    }

    // The menu authenticated, its bundle open, and the balances of a player of `level` (1-based)
    // with `stamina` and the equipped guns of the three types (counted from 1).
    void Ready(int level, int stamina, std::array<int, 3> guns = {1, 1, 1}) {
        LoadMenu();
        Bytes answer{2, static_cast<std::uint8_t>(kBuiltBundleVersion >> 8),
                     static_cast<std::uint8_t>(kBuiltBundleVersion), 0x13, 0x88, 5};
        for (char c : std::string("1.0.9")) answer.push_back(static_cast<std::uint8_t>(c));
        FromMaster(15, answer);
        // The cached archive is opened on the download's worker: a few frames of real time.
        for (int i = 0; i < 1000 && NetworkControl::_instance->statusSettingsLoaded == 0; ++i) {
            engine.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_GT(NetworkControl::_instance->statusSettingsLoaded, 0);
        Bytes record(122, 0);
        record[9] = static_cast<std::uint8_t>(level - 1);
        for (int t = 0; t < 3; ++t) record[10 + t] = static_cast<std::uint8_t>(guns[t]);
        record[90] = static_cast<std::uint8_t>(stamina);
        FromMaster(20, record);
        engine.Step(kFrame);
        ASSERT_EQ(Network().inputDataBalances.load()->stamina, stamina);
        Sent();  // what start-up sent is not this screen's
    }

    void FromMaster(std::uint8_t code, const Bytes& afterId) {
        const std::uint32_t id = nextId_++;
        Bytes data{0, 0, static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
        data.insert(data.end(), afterId.begin(), afterId.end());
        NetworkControl::client->HandleDatagram(
            WAKETx::Frame(code, data),
            asio::ip::udp::endpoint(asio::ip::address_v4(0u), kMasterServerPort));
    }

    // The requests made since the last call, each as its code and the bytes after its id.
    std::vector<Bytes> Sent() {
        std::vector<Bytes> requests;
        std::lock_guard lock(NetworkControl::client->sendRUDPLock);
        for (const auto& [id, message] : NetworkControl::client->dictRUDP) {
            if (id <= seenId_) continue;
            seenId_ = id;
            for (const Bytes& f : FramesOf(message.data)) {
                Bytes request{f[0]};
                request.insert(request.end(), f.begin() + 6, f.end());
                requests.push_back(request);
            }
        }
        return requests;
    }

    static void Press(const char* name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(object->GetComponent<Button>()->Press()) << name;
    }
    static float Alpha(const Ref<GameObject>& arrow) {
        return arrow->GetComponent<Image>()->color.a;
    }
    static std::string TextIn(const Ref<GameObject>& panel) {
        return panel->GetComponentInChildren<Text>()->text;
    }

    NetworkControl& Network() { return *NetworkControl::_instance; }

    TempDir dataDir;

private:
    std::uint32_t nextId_ = 1;
    std::int64_t seenId_ = 0;
};

TEST_F(ModeSelect, AFreshStartOpensOnBronzeWithTheLeftArrowDimmed) {
    // Gun 0 is what a record says before any gun is equipped: no picture rather than another's.
    Ready(1, 100, {0, 3, 7});
    GUIMenuControl& menu = Menu();
    Press("ButtonFight");

    EXPECT_TRUE(menu.ModeSelect->activeInHierarchy());
    EXPECT_TRUE(menu.MainBackgroundBlured->activeSelf());
    EXPECT_FALSE(menu.MainBackground->activeSelf());
    EXPECT_EQ(menu.LastWindowId(), 6);
    EXPECT_EQ(menu.CurrentLeague(), 0);
    EXPECT_FLOAT_EQ(Alpha(menu.LevelSelectLeft), kDimmed);
    EXPECT_FLOAT_EQ(Alpha(menu.LevelSelectRight), 1.0f);
    EXPECT_EQ(menu.nameLevelType->text, "BRONZE LEAGUE");
    // The league's three pictures, the last widget taking the first.
    EXPECT_EQ(menu.textureTypeLevelGUI[2]->sprite, menu.textureTypeLevel[0]);
    EXPECT_EQ(menu.textureTypeLevelGUI[1]->sprite, menu.textureTypeLevel[1]);
    EXPECT_EQ(menu.textureTypeLevelGUI[0]->sprite, menu.textureTypeLevel[2]);
    EXPECT_EQ(menu.imageSelectGunInType[0]->sprite, nullptr);
    EXPECT_EQ(menu.imageSelectGunInType[1]->sprite, menu.textureMasGun762[2]);
    EXPECT_EQ(menu.imageSelectGunInType[2]->sprite, menu.textureMasGun50[6]);
    for (auto [name, text] : {std::pair{"TextCloseRange", "close range"},
                              std::pair{"TextMidRange", "mid range"},
                              std::pair{"TextLongRange", "long range"}}) {
        EXPECT_EQ(GameObject::Find(name)->GetComponent<Text>()->text, text);
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ModeSelect, TheArrowsStopAtBothEndsAndDimTheirSide) {
    Ready(1, 100);
    GUIMenuControl& menu = Menu();
    Press("ButtonFight");
    Press("LevelSelectLeft");  // already bronze
    EXPECT_EQ(menu.CurrentLeague(), 0);
    EXPECT_FLOAT_EQ(Alpha(menu.LevelSelectLeft), kDimmed);
    EXPECT_FLOAT_EQ(Alpha(menu.LevelSelectRight), 1.0f);

    Press("LevelSelectRight");
    EXPECT_EQ(menu.CurrentLeague(), 1);
    EXPECT_FLOAT_EQ(Alpha(menu.LevelSelectLeft), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(menu.LevelSelectRight), 1.0f);
    EXPECT_EQ(menu.nameLevelType->text, "SILVER LEAGUE");
    EXPECT_EQ(menu.textureTypeLevelGUI[2]->sprite, menu.textureTypeLevel[3]);

    Press("LevelSelectRight");
    Press("LevelSelectRight");  // already master: stays, the dimmed arrow still presses
    EXPECT_EQ(menu.CurrentLeague(), 2);
    EXPECT_FLOAT_EQ(Alpha(menu.LevelSelectRight), kDimmed);
    EXPECT_FLOAT_EQ(Alpha(menu.LevelSelectLeft), 1.0f);
    EXPECT_EQ(menu.nameLevelType->text, "MASTER LEAGUE");
    EXPECT_EQ(menu.textureTypeLevelGUI[0]->sprite, menu.textureTypeLevel[8]);

    // The stored league opens the screen; one outside the three opens the nearest.
    for (auto [stored, league] : {std::pair{2, 2}, std::pair{1, 1}, std::pair{7, 2},
                                  std::pair{-3, 0}}) {
        PlayerPrefs::SetInt("curLevelTypeSelect", stored);
        menu.ShowMainMenu();
        Press("ButtonFight");
        EXPECT_EQ(menu.CurrentLeague(), league) << stored;
        EXPECT_EQ(menu.nameLevelType->text, Translations::GetTextLevelSelect(league + 1));
    }
    EXPECT_FLOAT_EQ(Alpha(menu.LevelSelectLeft), kDimmed);
}

TEST_F(ModeSelect, LockPanelsFollowTheTableAndALockedRangeSendsNothing) {
    Ready(3, 100);
    GUIMenuControl& menu = Menu();
    Press("ButtonFight");
    Press("LevelSelectRight");  // silver
    const auto& table = menu.LeagueTable().LevelType;
    ASSERT_EQ(table.size(), 9u);
    const Ref<GameObject> panels[] = {menu.PanelUnlock1, menu.PanelUnlock2, menu.PanelUnlock3};
    const char* buttons[] = {"ButtonCloseRange", "ButtonMidRange", "ButtonLongRange"};
    int locked = 0;
    for (int range = 0; range < 3; ++range) {
        const int unlock = table[3 + range].unlockLevel;
        ASSERT_EQ(panels[range]->activeSelf(), 3 < unlock) << range;
        if (3 >= unlock) continue;
        ++locked;
        EXPECT_EQ(TextIn(panels[range]), "Unlock on\nlvl # " + std::to_string(unlock));
        // The panel covers the button; a press that reaches the operation does nothing.
        menu.StartSearchGame(range);
        EXPECT_TRUE(Sent().empty()) << buttons[range];
        EXPECT_FALSE(menu.LoadingScreen->activeSelf());
    }
    EXPECT_GT(locked, 0) << "the bundle locks no silver range at level 3";
    // Back on bronze the close range is open at level 3 and its panel is gone.
    Press("LevelSelectLeft");
    EXPECT_FALSE(menu.PanelUnlock1->activeSelf());
    Press("ButtonCloseRange");
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{9, 0}}));
}

TEST_F(ModeSelect, WithoutStaminaTheOfferOpensAndBalancesAreAskedForInstead) {
    Ready(10, 0);
    GUIMenuControl& menu = Menu();
    Press("ButtonFight");
    Press("ButtonCloseRange");
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{32}}));  // one balances request, no search
    EXPECT_FALSE(menu.LoadingScreen->activeSelf());
    EXPECT_TRUE(menu.Stamina->activeSelf());
    EXPECT_EQ(NetworkControl::client->status.load(), 0);
}

TEST_F(ModeSelect, MasterLongRangeSearchesForGameType8) {
    Ready(50, 100);
    GUIMenuControl& menu = Menu();
    Press("ButtonFight");
    Press("LevelSelectRight");
    Press("LevelSelectRight");
    ASSERT_FALSE(menu.PanelUnlock3->activeSelf());
    Press("ButtonLongRange");
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{9, 8}}));
    EXPECT_EQ(Network().numberReqGameMode, 8);
    EXPECT_EQ(NetworkControl::client->status.load(), 1);
    EXPECT_TRUE(menu.LoadingScreen->activeSelf());
}

}  // namespace
}  // namespace longshot::test
