// The head-up display's layout as the window draws it (SDL's offscreen driver, Mesa's llvmpipe):
// a battle scene entered from the menu with the packed bundle open, so the weapon fills the
// scope's range-table device from the equipped gun's record. Each case is a picture of one
// place where widgets met: the device's two tables, the view switch after a relocation, the
// score table over the damage arrow and the killer mark, and the captions in Russian.
#include "ClientLibrary/BalancesLayout.h"
#include "app/DesktopModule.h"
#include "app/WindowSession.h"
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
#include "tests/desktop/PictureCheck.h"

#include <cstdlib>

namespace longshot::test {
namespace {

class HudPicture : public SceneFixture {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Config config;
        config.noVsync = true;
        std::string error;
        module_ = DesktopModule::Open(WindowOptionsFrom(config), &error).release();
        ASSERT_NE(module_, nullptr) << error;
    }

    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        SceneFixture::TearDown();
    }

    // A bronze battle of the range with the first gun of its type equipped.
    void EnterBattle(int range, SystemLanguage language = SystemLanguage::English) {
        engine.SetSystemLanguage(language);
        LoadMenu();
        auto opened = AssetBundle::LoadFromFile(std::string(kBundleName), kBuiltBundlePath);
        ASSERT_TRUE(opened.bundle) << opened.error;
        BalancesBytes bytes{};
        bytes[balances_layout::kEquippedGunAt + range] = 1;
        NetworkControl* network = GameObject::Find("Network")->GetComponent<NetworkControl>();
        network->inputDataBalances.store(
            std::make_shared<const BalancesRecord>(BalancesRecord::Read(bytes)));
        network->numberReqGameMode = range;
        engine.LoadScene(LevelSceneName(range));
        for (int i = 0; i < 3; ++i) engine.Step(kFrame);
        // Drawn at the window's size: the pictures show the layout, not the battle's render
        // scale.
        engine.SetResolution(1280, 720, false);
        Display().HelpHide();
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

    static DesktopModule* module_;  // one window for the program: SDL allows one video init
};

DesktopModule* HudPicture::module_ = nullptr;

// The long range's tables are the device's longest: a heading and eight ranges in each.
TEST_F(HudPicture, TheRangeTableDeviceShowsBothTablesApart) {
    EnterBattle(2);
    Display().SetBinocularOff();
    EXPECT_TRUE(MatchesPicture(Draw(), "hud_range_tables"));
}

}  // namespace
}  // namespace longshot::test
