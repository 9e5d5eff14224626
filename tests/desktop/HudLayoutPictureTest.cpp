// The head-up display's layout as the window draws it (SDL's offscreen driver, Mesa's llvmpipe):
// a battle scene entered from the menu with the packed bundle open, so the weapon fills the
// scope's range-table device from the equipped gun's record. Each case is a picture of one
// place where widgets met: the device's two tables, the view switch after a relocation, the
// score table over the damage arrow and the killer mark, and the captions in Russian.
#include "app/DesktopModule.h"
#include "app/WindowSession.h"
#include "battle/BattleSettings.h"
#include "battle/EffectsControl.h"
#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "battle/ScoreControl.h"
#include "bundle/BundleInfo.h"
#include "desktop/DesktopApi.h"
#include "menu/content/LevelLayout.h"
#include "network/BalancesRecord.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/render/DrawListExtraction.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneFixture.h"
#include "support/WireFixtures.h"
#include "tests/desktop/OffscreenWindow.h"
#include "tests/desktop/PictureCheck.h"

#include <cstdlib>
#include <initializer_list>

namespace longshot::test {
namespace {

class HudPicture : public SceneFixture {
protected:
    static void SetUpTestSuite() {
        std::string error;
        module_ = OpenOffscreenWindow(&error).release();
        ASSERT_NE(module_, nullptr) << error;
    }

    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        SceneFixture::TearDown();
    }

    // A bronze battle of the range with the first gun of its type equipped.
    void EnterBattle(int range, SystemLanguage language = SystemLanguage::English) {
        engine.SetSystemLanguage(language);
        engine.Service<BattleSettings>().seed = 7;  // the scope's sway the same every run
        LoadMenu();
        auto opened = AssetBundle::LoadFromFile(std::string(kBundleName), kBuiltBundlePath);
        ASSERT_TRUE(opened.bundle) << opened.error;
        NetworkControl* network = GameObject::Find("Network")->GetComponent<NetworkControl>();
        network->inputDataBalances.store(
            std::make_shared<const BalancesRecord>(Balances().EquippedGun(range, 1).Record()));
        network->numberReqGameMode = range;
        // On the game server as the match-found switch leaves the client: the battle's records
        // are taken once its scene has started.
        NetworkControl::client->status = 3;
        engine.LoadScene(LevelSceneName(range));
        for (int i = 0; i < 3; ++i) engine.Step(kFrame);
        // Drawn at the window's size: the pictures show the layout, not the battle's render
        // scale.
        engine.SetResolution(1280, 720, false);
        Display().HelpHide();
    }

    // A snapshot of a running battle, handed over as the parser hands it to the game-data
    // handler; then the frames of the blackout's fade.
    void Receive(std::initializer_list<SnapshotBlock> blocks) {
        Client& client = *NetworkControl::client;
        client.status = 3;
        client.numberInRoom = 0;
        // Two of the longest names the roster's 16-byte fields carry.
        client.userName = {{0, "Player"}, {1, "Marksman_Kowalsk"}, {2, "Wolf"},
                           {3, "ShadowOfTheVally"}, {4, "Ace"}};
        NetworkControl::_instance->OnReceiveGameDataHandler(SnapshotFrame(blocks, {.time = 10}));
        for (int i = 0; i < 40; ++i) engine.Step(kFrame);
    }

    RgbaImage Draw() {
        engine.Step(kFrame);
        desktop::Window& window = module_->window();
        window.Present(ExtractDrawList(engine));
        desktop::FramePixels frame;
        EXPECT_TRUE(window.ReadFrame(frame));
        return {frame.width, frame.height, std::move(frame.rgba)};
    }

    GameObject& Camera() { return *GameObject::Find("Main Camera"); }
    GUIControl& Display() { return *Camera().GetComponent<GUIControl>(); }
    GameControl& Game() { return *Camera().GetComponent<GameControl>(); }
    ScoreControl& Score() { return *Camera().GetComponent<ScoreControl>(); }
    EffectsControl& Effects() { return *Camera().GetComponent<EffectsControl>(); }

    static DesktopModule* module_;  // one window for the program: SDL allows one video init
};

DesktopModule* HudPicture::module_ = nullptr;

// The long range's tables are the device's longest: a heading and eight ranges in each.
TEST_F(HudPicture, TheRangeTableDeviceShowsBothTablesApart) {
    EnterBattle(2);
    Display().SetBinocularOff();
    EXPECT_TRUE(MatchesPicture(Draw(), "hud_range_tables"));
}

// A relocation in the scope keeps the scope: its slot in the column shows BINO alone.
TEST_F(HudPicture, AfterARelocationInTheScopeOnlyTheBinocularSwitchShows) {
    EnterBattle(0);
    Receive({{.numberInRoom = 0, .positionInLevel = 1}});
    Display().SetBinocularOff();
    Display().SendCMDDislocation();
    Receive({{.numberInRoom = 0, .positionInLevel = 3}});
    ASSERT_EQ(Game().positionInLevel, 3);
    EXPECT_TRUE(MatchesPicture(Draw(), "hud_scope_after_relocation"));
}

// The score table opened in the scope while a shot's arrow fades and the killer (slot 1) is
// under the cross-hair: the table lies over both, its names uncut.
TEST_F(HudPicture, TheScoreTableLiesOverTheDamageArrowAndTheKillerMark) {
    EnterBattle(0);
    const std::initializer_list<SnapshotBlock> room = {
        {.numberInRoom = 0,
         .positionInLevel = 1,
         .score = 140,
         .kills = 1,
         .deaths = 1,
         .hp = 60,
         .numberInRoomForRevenge = 1},
        {.numberInRoom = 1, .positionInLevel = 2, .score = 320, .kills = 3},
        {.numberInRoom = 2, .positionInLevel = 3, .score = 90, .deaths = 1},
        {.numberInRoom = 3, .positionInLevel = 4, .score = 210, .kills = 2, .deaths = 2},
        {.numberInRoom = 4, .positionInLevel = 5, .deaths = 2}};
    Receive(room);
    Receive(room);  // the table marks the killer the snapshot before named
    Display().SetBinocularOff();
    Effects().UpdateIndicatorDamage(2, 1);
    Display().ShowNicknameAndRevenge(true, 1);
    Score().ShowTableButton();
    EXPECT_TRUE(MatchesPicture(Draw(), "hud_score_table_over_marks"));
}

// In Russian: the column and the fire button in the scope, with a miss's banner.
TEST_F(HudPicture, TheCaptionsInRussianFitTheirButtons) {
    EnterBattle(0, SystemLanguage::Russian);
    Receive({{.numberInRoom = 0, .positionInLevel = 1}});
    Display().SetBinocularOff();
    Display().MISSText->SetActive(true);
    EXPECT_TRUE(MatchesPicture(Draw(), "hud_russian_scope"));
}

// In Russian: the table of a death, with its wait, through the binoculars; then the final one.
TEST_F(HudPicture, TheScoreTablesInRussian) {
    EnterBattle(0, SystemLanguage::Russian);
    // Killed by slot 1 once already, and now again.
    const std::initializer_list<SnapshotBlock> playing = {
        {.numberInRoom = 0, .positionInLevel = 1, .deaths = 1, .numberInRoomForRevenge = 1},
        {.numberInRoom = 1, .positionInLevel = 2, .score = 100, .kills = 1}};
    Receive(playing);
    Receive(playing);  // the table marks the killer the snapshot before named
    Display().SetBinocularOff();
    // Put out of play, as the dispatch shows it (the blood overlay left out: the picture is of
    // the table).
    Score().ShowTableScore(false);
    Display().SetBinocularOn();
    Display().HideButtonScoreTable();
    Display().HideButtonDislocation();
    Display().HideButtonBinocularOff();
    EXPECT_TRUE(MatchesPicture(Draw(), "hud_russian_death_table"));
    Display().HideAllGUI();
    Score().ShowTableScore(true);
    EXPECT_TRUE(MatchesPicture(Draw(), "hud_russian_final_table"));
}

}  // namespace
}  // namespace longshot::test
