#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "network/BalancesRecord.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneFixture.h"
#include "signin/GameCentrControl.h"

namespace longshot::test {
namespace {

struct FieldCheck {
    const char* name;
    std::function<bool(const GUIMenuControl&)> isSet;
};

// A handle field is set when it reaches a live object; a list field when it has its length and
// every entry is set.
#define HANDLE(field)                                                 \
    FieldCheck {                                                      \
#field, [](const GUIMenuControl& m) { return bool(m.field); } \
    }
#define LIST(field, length)                                    \
    FieldCheck {                                               \
#field, [](const GUIMenuControl& m) {                        \
                   if (m.field.size() != length) return false;              \
                   for (const auto& entry : m.field)                        \
                       if (!entry) return false;                            \
                   return true;                                             \
               } \
    }

// Every handle, list, picture list and sound of the controller's public fields, in their order.
const std::vector<FieldCheck> kMenuFields = {
    HANDLE(xp),
    HANDLE(money),
    HANDLE(kills),
    HANDLE(shots),
    HANDLE(headShots),
    HANDLE(accuracy),
    HANDLE(sliderXP),
    HANDLE(FirstBlood),
    HANDLE(Leader),
    HANDLE(Magnat),
    HANDLE(FirstBloodBonus),
    HANDLE(LeaderBonus),
    HANDLE(MagnatBonus),
    HANDLE(TextCurLevel),
    HANDLE(TextNextLevel),
    HANDLE(LevelUpScreen),
    HANDLE(newLevelUSD),
    HANDLE(newLevelCrystal),
    HANDLE(MainBackground),
    HANDLE(MainBackgroundBlured),
    HANDLE(UpperShevron),
    HANDLE(BottomShevron),
    HANDLE(ModeSelect),
    HANDLE(GunStore),
    HANDLE(CamoStore),
    HANDLE(SkillsMenu),
    HANDLE(LoadingScreen),
    HANDLE(BattleResults),
    HANDLE(Stamina),
    HANDLE(DailyReward),
    HANDLE(UpdateGame),
    HANDLE(Market),
    HANDLE(LoadingWeaponBundle),
    HANDLE(LoadingWeaponBundleError),
    HANDLE(LoadingGooglePlayId),
    HANDLE(LoadingGooglePlayIdError),
    HANDLE(AuthServerGooglePlayIdError),
    HANDLE(AuthMasterServerError),
    HANDLE(LoadingAuthMasterServer),
    HANDLE(TechWorkServer),
    HANDLE(OpenedElsewhere),
    HANDLE(Information),
    HANDLE(audioMenuFirst),
    HANDLE(audioMenuAfterFight),
    HANDLE(audioSourceClickMenu),
    HANDLE(InfoButton),
    HANDLE(CanvasRewardDay1),
    HANDLE(CanvasRewardDay2),
    HANDLE(CanvasRewardDay3),
    HANDLE(CanvasRewardDay4),
    HANDLE(LevelSelectLeft),
    HANDLE(LevelSelectRight),
    LIST(textureTypeLevelGUI, 3),
    LIST(textureTypeLevel, 9),
    LIST(imageSelectGunInType, 3),
    HANDLE(nameLevelType),
    HANDLE(PanelUnlock1),
    HANDLE(PanelUnlock2),
    HANDLE(PanelUnlock3),
    LIST(textPriceUSD, 6),
    LIST(textCountCrystalUSD, 6),
    HANDLE(NameSkills),
    HANDLE(PriceSkills),
    HANDLE(DescriptionSkills),
    LIST(imageSkills, 15),
    LIST(imageGraySkills, 15),
    LIST(skillSelectionFrames, 15),
    HANDLE(textAvailableUpgrade),
    HANDLE(SkillsUpgradeButton),
    HANDLE(TypeGunRange),
    HANDLE(NameGun),
    HANDLE(PriceGun),
    HANDLE(TextureGun),
    LIST(textureMasGun22, 7),
    LIST(textureMasGun762, 7),
    LIST(textureMasGun50, 7),
    HANDLE(GunStoreLeft),
    HANDLE(GunStoreRight),
    HANDLE(TextDescription),
    HANDLE(UpgradeStock),
    HANDLE(UpgradeTrigger),
    HANDLE(UpgradeMagazine),
    HANDLE(UpgradeScope),
    HANDLE(UpgradeBarrel),
    HANDLE(BuyButton),
    HANDLE(EquipButton),
    HANDLE(GOCrystalPrice),
    HANDLE(GOButtonLock),
    HANDLE(TextBuyButton),
    HANDLE(TextEquipButton),
    LIST(LevelGunUpgradeIcon, 15),
    LIST(GunUpgradeSelected, 5),
    LIST(sliderParametersWhite, 6),
    LIST(sliderParametersYellow, 6),
    LIST(sliderParametersGreen, 6),
    HANDLE(TextureCamo),
    HANDLE(NameCamo),
    HANDLE(PriceCamo),
    HANDLE(DescriptionCamo),
    HANDLE(QuantityCamo),
    HANDLE(TextCamoEquipButton),
    LIST(textureCamo, 8),
    HANDLE(CamoStoreLeft),
    HANDLE(CamoStoreRight),
    HANDLE(CamoRentButton),
    HANDLE(CamoEquipButton),
    HANDLE(CrystalInStoreCamo),
    HANDLE(USDBalance),
    HANDLE(CrystalBalance),
    HANDLE(SliderStamina),
    HANDLE(SliderLevel),
    HANDLE(TextLevel),
    HANDLE(TextNickName),
    HANDLE(GOIndicatorNewSkill),
    HANDLE(GOIndicatorNewGunT0),
    HANDLE(GOIndicatorNewGunT1),
    HANDLE(GOIndicatorNewGunT2),
};

// The text objects the game looks up by name (besides "Network" and "Main Camera").
constexpr const char* kNamedLabels[] = {
    "stamina",           "nickname",        "TextMainMenu",      "TextButtonSkill",
    "TextButtonFight",   "TextGunsUpgrade", "TextButtonCamo",    "TextPrivacyPolicy",
    "TextPanelUpdate",   "TextDamage",      "TextDurability",    "TextFireRate",
    "TextAmmo",          "TextRecoil",      "TextAccuracy",      "TextButtstock",
    "TextTrigger",       "TextMagazine",    "TextScope",         "TextBarrel",
    "TypeTextCamoStore", "SkillsHeader",    "TextSTEALTH",       "TextTACTICS",
    "TextMECHANICS",     "TextCloseRange",  "TextMidRange",      "TextLongRange",
    "TextBattleResults", "Text XP Header",  "Text Kills Header", "Text Shots Header",
    "Text HS Header",    "Text Acc Header", "Text FirstBlood",   "TextBonusFB",
    "Text Leader",       "TextBonusLeader", "Text Magnat",       "TextMagnet",
    "TextHeaderLevelUP", "Text SP",         "TextDailyReward",   "TimeToStaminaAdd",
};

// What RefreshUIData finds among shown objects, stopping at the first it misses.
constexpr const char* kRefreshNames[] = {"stamina",         "nickname",        "TextMainMenu",
                                         "TextButtonSkill", "TextButtonFight", "TextGunsUpgrade",
                                         "TextButtonCamo"};

class MenuSceneTest : public SceneFixture {};

TEST_F(MenuSceneTest, EveryFieldOfTheMenuControllerIsSet) {
    LoadMenu();
    const GUIMenuControl& menu = Menu();
    for (const FieldCheck& field : kMenuFields) EXPECT_TRUE(field.isSet(menu)) << field.name;
}

TEST_F(MenuSceneTest, ObjectsFoundByNameExistWithTheirComponents) {
    LoadMenu();
    for (const char* name : kNamedLabels) {
        GameObject* object = AnyNamed(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_NE(object->GetComponent<Text>(), nullptr) << name;
    }
    GameObject* network = GameObject::Find("Network");
    ASSERT_NE(network, nullptr);
    EXPECT_NE(network->GetComponent<NetworkControl>(), nullptr);
    EXPECT_NE(network->GetComponent<GameCentrControl>(), nullptr);
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->name, "Main Camera");
    EXPECT_NE(camera->GetComponent<AudioSource>(), nullptr);
    // The controller plays the music on the first sound player of its object, not the click.
    EXPECT_NE(camera->GetComponent<AudioSource>(), Menu().audioSourceClickMenu.get());
}

// The refresh finds its labels with any screen up that a balances record can reach: the main
// menu, a sub-screen, the exchange, the daily reward, and the battle results (which hide the
// bottom bar). It has run past them when the level it sets after them is shown.
TEST_F(MenuSceneTest, ARefreshRunsPastItsLabelsOnEveryScreenItReaches) {
    LoadMenu();
    GUIMenuControl& menu = Menu();
    for (const char* name : kRefreshNames) {
        GameObject* object = AnyNamed(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(object->transform().IsChildOf(menu.UpperShevron->transform()) ||
                    object->transform().IsChildOf(menu.BottomShevron->transform()))
            << name;
    }
    BalancesRecord balances;
    balances.level = 2;
    balances.stamina = 50;
    const auto expectRefreshRuns = [&](const char* screen) {
        menu.TextLevel->text.clear();
        menu.SliderStamina->value = 0.0f;
        menu.RefreshUIData(balances);
        EXPECT_EQ(menu.TextLevel->text, "LVL 3") << "with " << screen;
        EXPECT_FLOAT_EQ(menu.SliderStamina->value, 0.5f) << "with " << screen;
        EXPECT_EQ(GameObject::Find("TextButtonCamo")->GetComponent<Text>()->text, "CAMO");
    };
    // The screens as their openers leave them (the bundle-bound openers are not run here).
    menu.ShowMainMenu();
    expectRefreshRuns("the main menu");
    menu.HideMenuPartWindow();
    menu.MainBackgroundBlured->SetActive(true);
    menu.SkillsMenu->SetActive(true);
    expectRefreshRuns("the skills");
    menu.HideMenuPartWindow();
    menu.MainBackgroundBlured->SetActive(true);
    menu.Market->SetActive(true);
    expectRefreshRuns("the exchange");
    menu.ShowMainMenu();
    menu.DailyReward->SetActive(true);
    expectRefreshRuns("the daily reward");
    menu.HideAllWindow();
    menu.UpperShevron->SetActive(true);
    menu.BattleResults->SetActive(true);
    expectRefreshRuns("the battle results");
}

TEST_F(MenuSceneTest, EveryButtonHasAnAction) {
    LoadMenu();
    int buttons = 0;
    for (GameObject* object : SceneObjects()) {
        for (Button* button : object->GetComponents<Button>()) {
            ++buttons;
            EXPECT_TRUE(bool(button->onClick)) << object->name;
        }
    }
    EXPECT_GT(buttons, 50);
}

// Buttons of the start-up and the main menu, pressed as a player would, each showing what its
// own operation shows.
TEST_F(MenuSceneTest, ButtonsRunTheirOperations) {
    LoadMenu();
    GUIMenuControl& menu = Menu();
    const auto press = [](const char* name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(object->GetComponent<Button>()->Press()) << name;
    };
    // With no sign-in provider the sign-in fails at once: its error screen offers to go on.
    ASSERT_TRUE(menu.LoadingGooglePlayIdError->activeSelf());
    press("ButtonIgnoreLoadingGooglePlayIdError");
    EXPECT_FALSE(menu.LoadingGooglePlayIdError->activeSelf());
    EXPECT_TRUE(menu.LoadingAuthMasterServer->activeSelf());

    menu.ShowMainMenu();
    press("InfoButton");
    EXPECT_TRUE(menu.Information->activeSelf());
    EXPECT_EQ(GameObject::Find("TextPrivacyPolicy")->GetComponent<Text>()->text, "PRIVACY POLICY");
    press("ButtonHideInformation");
    EXPECT_FALSE(menu.Information->activeSelf());
    menu.MainBackgroundBlured->SetActive(true);
    press("ButtonMainMenu");
    EXPECT_FALSE(menu.MainBackgroundBlured->activeSelf());
    EXPECT_TRUE(menu.MainBackground->activeSelf());
}

// GameObject::Find returns the first of two shown objects of one name; every object of the
// scene, shown or not, has a name of its own so that no screen state can make two meet.
TEST_F(MenuSceneTest, NoTwoObjectsShareAName) {
    LoadMenu();
    std::map<std::string, int> counts;
    for (GameObject* object : SceneObjects()) ++counts[object->name];
    std::string duplicates;
    for (const auto& [name, count] : counts)
        if (count > 1) duplicates += " \"" + name + "\" x" + std::to_string(count);
    EXPECT_TRUE(duplicates.empty()) << "duplicates:" << duplicates;
}

// Laid out on the 1280 x 720 reference canvas: no widget reaches past its edges.
TEST_F(MenuSceneTest, EveryWidgetLiesOnTheReferenceCanvas) {
    LoadMenu();
    constexpr float kSlack = 0.5f;
    for (GameObject* object : SceneObjects()) {
        const RectTransform* rect = object->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect r = rect->canvasRect();
        EXPECT_GE(r.x, -kSlack) << object->name;
        EXPECT_GE(r.y, -kSlack) << object->name;
        EXPECT_LE(r.x + r.width, kReferenceCanvasWidth + kSlack) << object->name;
        EXPECT_LE(r.y + r.height, kReferenceCanvasHeight + kSlack) << object->name;
        EXPECT_GT(r.width, 0.0f) << object->name;
        EXPECT_GT(r.height, 0.0f) << object->name;
    }
}

// Stamina, the balances and "+" end at the top bar's right edge on any screen, a 21:9 one
// included, and stay clear of the section buttons.
TEST_F(MenuSceneTest, TheBalancesGroupEndsAtTheRightEdgeOnEveryScreen) {
    const std::pair<int, int> screens[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {3440, 1440}};
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        engine.SetResolution(width, height, false);
        NetworkControl::startScreenWidth = width;  // the size the menu restores
        NetworkControl::startScreenHeight = height;
        LoadMenu();
        ASSERT_EQ(engine.screenWidth(), width);
        const auto rectOf = [this](const char* name) {
            GameObject* object = AnyNamed(name);
            EXPECT_NE(object, nullptr) << name;
            return object ? object->GetComponent<RectTransform>()->screenRect() : Rect{};
        };
        const float scale = CanvasScale(width, height);
        const Rect plus = rectOf("ButtonMarket");
        EXPECT_NEAR(static_cast<float>(width) - (plus.x + plus.width), 8 * scale, 1.0f);
        const Rect camo = rectOf("ButtonCamo");
        for (const char* name : {"stamina", "SliderStamina", "USDBalance", "CrystalBalance"})
            EXPECT_GT(rectOf(name).x, camo.x + camo.width) << name;
    }
}

// Every button shown on the main menu and on each sub-screen can be pressed at its centre (no
// widget of the layout covers it), and while a window or the loading screen is up, nothing
// beneath it can.
TEST_F(MenuSceneTest, ShownButtonsArePressableAndModalScreensTakeEveryPress) {
    LoadMenu();
    GUIMenuControl& menu = Menu();
    const EventSystem& events = EventSystem::Of(engine);
    const auto centreOf = [](const char* name) {
        return GameObject::Find(name)->GetComponent<RectTransform>()->screenRect().center();
    };
    const auto expectEveryShownButtonReachable = [&](const char* screen) {
        int checked = 0;
        for (Button* button : engine.FindObjectsOfType<Button>()) {
            if (!button->IsPressable()) continue;
            const Vector2 centre = button->GetComponent<RectTransform>()->screenRect().center();
            Button* hit = events.ButtonAt(centre);
            EXPECT_EQ(hit, button) << button->gameObject().name << " on " << screen << " reached "
                                   << (hit ? hit->gameObject().name : "nothing");
            ++checked;
        }
        EXPECT_GT(checked, 8) << screen;
    };
    menu.HideAllWindow();  // the sign-in error screen, up as no provider is installed
    menu.ShowMainMenu();
    expectEveryShownButtonReachable("the main menu");
    for (const Ref<GameObject>& subScreen :
         {menu.ModeSelect, menu.GunStore, menu.CamoStore, menu.SkillsMenu, menu.Market}) {
        menu.HideMenuPartWindow();
        subScreen->SetActive(true);
        // What the store screens hide until the gun or skill on screen asks for them.
        for (const Ref<GameObject>& part : {menu.SkillsUpgradeButton, menu.BuyButton})
            part->SetActive(true);
        expectEveryShownButtonReachable(subScreen->name.c_str());
    }

    menu.ShowMainMenu();
    const std::pair<Ref<GameObject>, const char*> modals[] = {
        {menu.DailyReward, "ButtonFight"},   {menu.Stamina, "ButtonGunStore0"},
        {menu.Information, "ButtonMarket"},  {menu.BattleResults, "ButtonMainMenu"},
        {menu.LoadingScreen, "ButtonFight"},
    };
    for (const auto& [modal, beneath] : modals) {
        modal->SetActive(true);
        Button* hit = events.ButtonAt(centreOf(beneath));
        ASSERT_NE(hit, nullptr) << beneath << " under " << modal->name;
        EXPECT_TRUE(&hit->gameObject() == modal.get() ||
                    hit->transform().IsChildOf(modal->transform()))
            << beneath << " under " << modal->name << " reached " << hit->gameObject().name;
        modal->SetActive(false);
    }
}

// Back from a battle: the menu is built again; its copy of "Network" removes itself and the
// first controller, with its client and sign-in, carries on beside a new menu controller.
TEST_F(MenuSceneTest, LoadsAgainWithTheFirstNetworkControllerKept) {
    LoadMenu();
    NetworkControl* first = NetworkControl::_instance.get();
    ASSERT_NE(first, nullptr);
    Client* client = NetworkControl::client.get();
    const Ref<GUIMenuControl> firstMenu = &Menu();

    LoadMenu();
    EXPECT_EQ(NetworkControl::_instance.get(), first);
    EXPECT_EQ(NetworkControl::client.get(), client);
    EXPECT_EQ(engine.FindObjectsOfType<NetworkControl>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<GameCentrControl>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<GUIMenuControl>().size(), 1u);
    EXPECT_FALSE(firstMenu) << "the first menu controller went with its scene";
    EXPECT_EQ(GameObject::Find("Network"), &first->gameObject());
    std::map<std::string, int> counts;
    for (GameObject* object : SceneObjects()) ++counts[object->name];
    EXPECT_EQ(counts["Network"], 1);
    EXPECT_EQ(counts["Main Camera"], 1);
    EXPECT_EQ(counts["UpperShevron"], 1);
}

}  // namespace
}  // namespace longshot::test
