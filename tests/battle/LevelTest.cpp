// The battle state and the level: the rendering resolution, the start-up order, the avatars, the
// league's look and the fire sounds of the battle's gun type.
#include <optional>

#include "battle/BattleScene.h"
#include "platform/render/RenderSettings.h"

namespace longshot::test {
namespace {

using Resolution = GameControl::Resolution;

struct ResolutionCase {
    int width, height;
    std::optional<Resolution> expected;
};

TEST(BattleResolution, ScalesTheStartScreenTo1024Or1280Wide) {
    const ResolutionCase cases[] = {
        {1280, 720, Resolution{1024, 576}},
        {1280, 800, Resolution{1024, 640}},
        {1281, 720, Resolution{1280, 719}},  // 720 / (1281 / 1280), truncated
        {2560, 1440, Resolution{1280, 720}},
        {800, 480, Resolution{1024, 614}},  // a small screen is scaled up: 480 / 0.78125 = 614.4
        // Never recorded or a broken display: nothing, the resolution stays.
        {0, 720, std::nullopt},
        {1280, 0, std::nullopt},
        {-1280, 720, std::nullopt},
    };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const std::optional<Resolution> got = GameControl::BattleResolution(c.width, c.height);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->width, c.expected->width);
            EXPECT_EQ(got->height, c.expected->height);
        }
    }
}

using LevelTest = BattleScene;

TEST_F(LevelTest, StartUpCapsTheResolutionToTheStartScreen) {
    engine.SetResolution(2560, 1440, false);
    StartNetwork(0, Balances());
    LoadLevel();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_TRUE(Screen::fullScreen());
}

// A window can change its size in battle (a phone's screen cannot): the new drawable is the new
// start size, and the battle's resolution takes the window's new shape in the same frame.
TEST_F(LevelTest, AWindowResizedInBattleGivesTheResolutionItsShape) {
    engine.SetDisplaySize(1280, 720);
    StartNetwork(0, Balances());
    LoadLevel();
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 576);
    const struct {
        int width, height;
        Resolution expected;
    } windows[] = {{1000, 750, {1024, 768}}, {1920, 1080, {1280, 720}}, {2560, 1080, {1280, 540}}};
    for (const auto& window : windows) {
        SCOPED_TRACE(::testing::Message() << window.width << " x " << window.height);
        engine.SetDisplaySize(window.width, window.height);
        engine.Step(kFrame);
        EXPECT_EQ(NetworkControl::startScreenWidth, window.width);
        EXPECT_EQ(Screen::width(), window.expected.width);
        EXPECT_EQ(Screen::height(), window.expected.height);
    }
}

TEST_F(LevelTest, WithoutANetworkOrAStartWidthTheResolutionStays) {
    // Entered without the menu: no "Network" at all.
    LoadLevel();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Game().curTypeGame, 0);
    EXPECT_FALSE(Game().NetworkControl);

    // A controller whose start size was never recorded.
    StartNetwork(5, Balances());
    NetworkControl::startScreenWidth = 0;
    LoadLevel();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Game().curTypeGame, 2);
}

// LevelControl is created before GameControl on "Main Camera"; the order table still starts
// GameControl first, so the level loads the sounds of this battle's gun type.
TEST_F(LevelTest, GameControlStartsFirstAndTheLevelLoadsItsGunTypesSounds) {
    OpenBundle();
    for (int gun = 0; gun < kGunsPerType; ++gun)
        if (gun != 5) WriteSound("fire_2_" + std::to_string(gun));  // gun 5 shoots silently
    StartNetwork(7, Balances().EquippedGun(1, 1));
    LoadLevel();

    EXPECT_EQ(Game().curTypeGame, 1);
    const auto& clips = Level().FireClip;
    ASSERT_EQ(clips.size(), 7u);
    for (int gun = 0; gun < kGunsPerType; ++gun) {
        SCOPED_TRACE(gun);
        if (gun == 5) {
            EXPECT_EQ(clips[gun], nullptr);
        } else {
            ASSERT_NE(clips[gun], nullptr);
            EXPECT_EQ(clips[gun]->name(), "AudioDone/fire_2_" + std::to_string(gun));
        }
    }
    EXPECT_EQ(Game().WeaponSettings.get(), &Weapon());
    EXPECT_EQ(Game().LevelControl.get(), &Level());
    EXPECT_EQ(Level().GameControl.get(), &Game());
    EXPECT_EQ(Level().NetworkControl.get(), network);
    EXPECT_EQ(Game().hp, 128);
}

TEST_F(LevelTest, TheAvatarsAreListedAndHiddenAndShownByPosition) {
    StartNetwork(0, Balances());
    LoadLevel();
    LevelControl& level = Level();
    ASSERT_EQ(level.SoldierControl.size(), static_cast<std::size_t>(kSoldiers));
    EXPECT_EQ(Game().positionHp, std::vector<std::uint8_t>(kSoldiers, 0));
    for (int p = 0; p < kSoldiers; ++p) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(level.SoldierControl[p]);
        EXPECT_EQ(level.SoldierControl[p]->positionNumber, p);
        EXPECT_EQ(level.SoldierControl[p]->LevelControl.get(), &level);
        EXPECT_FALSE(level.GetVisibleSoldier(p));
    }
    level.SetVisibleSoldier(3, true);
    EXPECT_TRUE(level.GetVisibleSoldier(3));
    EXPECT_TRUE(level.soldiers[3]->activeSelf());
    level.SetVisibleSoldier(3, false);
    EXPECT_FALSE(level.GetVisibleSoldier(3));

    // Positions from the network that the level does not have.
    for (int p : {-1, kSoldiers, 255}) {
        level.SetVisibleSoldier(p, true);
        EXPECT_FALSE(level.GetVisibleSoldier(p));
    }
}

TEST_F(LevelTest, CameraControlSetsTheMainCamerasFieldOfView) {
    LoadLevel();
    CameraControl& control = *MainCamera().GetComponent<CameraControl>();
    control.SetCameraAngle(12);
    EXPECT_EQ(Camera::main()->fieldOfView, 12.0f);
    control.SetCameraAngle(60);
    EXPECT_EQ(Camera::main()->fieldOfView, 60.0f);
}

struct LookCase {
    int gameType;
    bool postEnabled;
    const char* profile;
    const char* sky;
    Color fog;
};

// Each battle follows a silver one (game type 4), whose look the render settings would keep.
TEST_F(LevelTest, TheLeagueLookIsSetWholeOnEveryBattle) {
    const RenderSettings plain;
    const Color dark{24 / 255.0f, 24 / 255.0f, 24 / 255.0f, 1};
    const Color mist{82 / 255.0f, 65 / 255.0f, 53 / 255.0f, 1};
    const LookCase cases[] = {
        {0, false, "", "", plain.fogColor},       // bronze: the plain look again
        {4, true, "dark", "sky_dark", dark},      // silver
        {8, true, "mist", "sky_mist", mist},      // master
        {9, true, "as built", "sky_dark", dark},  // no league: nothing changes
    };
    StartNetwork(4, Balances());
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.gameType);
        network->numberReqGameMode = 4;
        LoadLevel();
        network->numberReqGameMode = c.gameType;
        LoadLevel();
        const PostProcessing& post = *MainCamera().GetComponent<PostProcessing>();
        EXPECT_EQ(post.enabled(), c.postEnabled);
        EXPECT_EQ(post.profile, c.profile);
        const RenderSettings& settings = RenderSettings::current();
        EXPECT_EQ(settings.skybox.name, c.sky);
        EXPECT_EQ(settings.fogColor, c.fog);
    }
}

}  // namespace
}  // namespace longshot::test
