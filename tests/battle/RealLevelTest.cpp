// The battle components on a real level scene, entered from the real menu with the packed
// bundle open: the carried weapon fills the scene's own overlay, and the level and the state
// start as a battle begins.
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "battle/WeaponSettings.h"
#include "bundle/BundleInfo.h"
#include "menu/content/BundleContent.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/LevelLayout.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/render/PostProcessing.h"
#include "platform/ui/Text.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneFixture.h"
#include "support/WireFixtures.h"

namespace longshot::test {
namespace {

class RealLevelTest : public SceneFixture {
protected:
    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        SceneFixture::TearDown();
    }
};

// Master league, mid range (game type 7) with the last gun of the type equipped (byte 7), its
// barrel at level 1.
TEST_F(RealLevelTest, AMidRangeBattleCarriesTheEquippedGun) {
    LoadMenu();
    auto opened = AssetBundle::LoadFromFile(std::string(kBundleName), kBuiltBundlePath);
    ASSERT_TRUE(opened.bundle) << opened.error;
    const OpenedContent content = ContentOf(opened.bundle);
    ASSERT_TRUE(content.content) << content.error;
    const JsonWeapon* record = content.content->Weapon(1, 6);
    ASSERT_TRUE(record);

    const Balances balances = Balances().EquippedGun(1, 7).Upgrades(1, 6, 0x4000);  // barrel 1
    NetworkControl* network = GameObject::Find("Network")->GetComponent<NetworkControl>();
    network->inputDataBalances.store(std::make_shared<const BalancesRecord>(balances.Record()));
    network->numberReqGameMode = 7;

    engine.LoadScene(LevelSceneName(1));
    engine.Step(kFrame);

    const WeaponSettings& weapon =
        *GameObject::Find("GameSettings")->GetComponent<WeaponSettings>();
    EXPECT_EQ(weapon.nameWeapon, record->nameWeapon);
    EXPECT_FLOAT_EQ(weapon.damage, record->UPDATE.LEVEL1.BARREL.damage);
    // The display has hidden its panels by now; the weapon filled them when it was built.
    ASSERT_NE(AnyNamed("Gun Name"), nullptr);
    EXPECT_EQ(AnyNamed("Gun Name")->GetComponent<Text>()->text, record->nameWeapon);
    ASSERT_NE(AnyNamed("Optic"), nullptr);
    EXPECT_FALSE(AnyNamed("Optic")->activeSelf());

    GameObject& camera = *GameObject::Find("Main Camera");
    const GameControl& game = *camera.GetComponent<GameControl>();
    const LevelControl& level = *camera.GetComponent<LevelControl>();
    EXPECT_EQ(game.curTypeGame, 1);
    EXPECT_EQ(game.positionHp.size(), level.soldiers.size());
    EXPECT_EQ(level.FireClip.size(), static_cast<std::size_t>(kGunsPerType));
    for (std::size_t p = 0; p < level.soldiers.size(); ++p)
        EXPECT_FALSE(level.GetVisibleSoldier(static_cast<int>(p))) << p;
    EXPECT_EQ(camera.GetComponent<PostProcessing>()->profile, level.mistPost);
    EXPECT_EQ(Screen::width(), 1024);  // from the 1280 x 720 the menu started on
    EXPECT_EQ(Screen::height(), 576);
}

}  // namespace
}  // namespace longshot::test
