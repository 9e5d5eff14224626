#include "scenes/MenuScene.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "menu/GUIMenuControl.h"
#include "network/NetworkControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SceneLook.h"
#include "signin/GameCentrControl.h"

namespace longshot {
namespace menu_scene {

namespace {

constexpr Color kDimmedMenu{0.0f, 0.0f, 0.0f, 0.5f};

}  // namespace

GameObject* ModalScreen(Transform& parent, std::string name, const Color& color) {
    GameObject* screen = ui::Panel(parent, std::move(name), color);
    screen->AddComponent<Button>()->onClick = [] {};
    return screen;
}

Modal BelowUpperBar(Transform& parent, std::string name, const Color& color) {
    GameObject* screen = ModalScreen(parent, name, Color::clear);
    GameObject* panel = GameObject::Create("Panel" + name, &screen->transform());
    auto* rect = panel->AddComponent<RectTransform>();
    rect->Stretch();
    rect->pivot = {0.5f, 0.0f};
    rect->sizeDelta = {0.0f, -kUpperBarHeight};
    panel->AddComponent<Image>()->color = color;
    return {screen, panel->transform()};
}

Modal Window(Transform& parent, std::string name, Vector2 size, const Color& color) {
    GameObject* screen = ModalScreen(parent, name, kDimmedMenu);
    Image* panel =
        ui::Picture(screen->transform(), "Panel" + name, {ui::kCentre, {0, 0}, size}, color);
    return {screen, panel->transform()};
}

void CloseButton(Transform& window, std::string name, std::function<void()> onClick,
                 const char* caption) {
    ui::CaptionedPress(window, name, "Text" + name, {ui::kBottom, {0, 20}, {200, 60}},
                       std::move(onClick), 24, caption);
}

void BuildBackgrounds(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    menu.MainBackground = ui::Panel(build.canvas, "MainBackground", Color::white);
    menu.MainBackground->GetComponent<Image>()->sprite = ui::PictureResource("GUI/MENU/background");
    menu.MainBackgroundBlured =
        ui::Panel(build.canvas, "MainBackgroundBlured", ui::palette::kBlurredBackground);
}

namespace {

void Hide(std::initializer_list<Ref<GameObject>> objects) {
    for (const Ref<GameObject>& object : objects)
        if (object) object->SetActive(false);
}

// What the player sees before the first screen operation: the main background only. The
// sign-in and the master's answers then put up the status screens, and the bundle, once
// open, the main menu with both bars (ShowMainMenu).
void SetStartingScreens(GUIMenuControl& menu) {
    Hide({menu.MainBackgroundBlured,
          menu.UpperShevron,
          menu.BottomShevron,
          menu.ModeSelect,
          menu.GunStore,
          menu.CamoStore,
          menu.SkillsMenu,
          menu.Market,
          menu.BattleResults,
          menu.LevelUpScreen,
          menu.DailyReward,
          menu.Stamina,
          menu.Information,
          menu.UpdateGame,
          menu.LoadingWeaponBundle,
          menu.LoadingWeaponBundleError,
          menu.LoadingGooglePlayId,
          menu.LoadingGooglePlayIdError,
          menu.AuthServerGooglePlayIdError,
          menu.AuthMasterServerError,
          menu.LoadingAuthMasterServer,
          menu.TechWorkServer,
          menu.OpenedElsewhere,
          menu.LoadingScreen});
}

}  // namespace
}  // namespace menu_scene

void BuildMenuScene(Engine& engine) {
    using namespace menu_scene;
    ApplySceneLook(engine, MenuLook());

    GameObject* network = GameObject::Create("Network");
    network->AddComponent<NetworkControl>();
    network->AddComponent<GameCentrControl>();

    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    AddPostProcessingOff(*camera);
    // The menu music: the controller plays the first sound player on its own object.
    camera->AddComponent<AudioSource>();
    auto* menu = camera->AddComponent<GUIMenuControl>();
    menu->audioMenuFirst = ui::SoundResource("AudioDone/MenuFirst");
    menu->audioMenuAfterFight = ui::SoundResource("AudioDone/MenuAfterFight");
    GameObject* click = GameObject::Create("audioSourceClickMenu", &camera->transform());
    auto* clickSource = click->AddComponent<AudioSource>();
    clickSource->clip = ui::SoundResource("AudioDone/ClickMenu");
    menu->audioSourceClickMenu = clickSource;

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    MenuBuild build{*menu, canvas->transform()};

    // Drawing order, back to front: backgrounds, the sub-screens between the bars, the bars,
    // the windows over them, the start-up status screens, the loading screen of a search over
    // them until the battle scene replaces the menu, and the quit question over everything.
    BuildBackgrounds(build);
    BuildModeSelect(build);
    BuildGunStore(build);
    BuildCamoStore(build);
    BuildSkillsMenu(build);
    BuildMarket(build);
    BuildBars(build);
    BuildBattleResults(build);
    BuildDailyReward(build);
    BuildStamina(build);
    BuildInformation(build);
    BuildShortNotice(build);
    BuildStatusScreens(build);
    BuildLoadingScreen(build);
    const QuitQuestion quit = BuildQuitQuestion(build);

    SetStartingScreens(*menu);

    // Escape closes what is on top: a window, else a sub-screen back to the main menu. With
    // nothing to close (the main menu, a status screen, the wait for a match, none of which
    // Escape can leave) it asks whether to quit, and on the question it answers No.
    auto* back = canvas->AddComponent<BackKey>();
    back->entries.push_back({canvas, quit.ask});
    for (const Ref<GameObject>& screen :
         {menu->ModeSelect, menu->GunStore, menu->CamoStore, menu->SkillsMenu, menu->Market})
        back->entries.push_back({screen, Call(*menu, &GUIMenuControl::ShowMainMenu)});
    back->entries.push_back({menu->BattleResults, Call(*menu, &GUIMenuControl::HideBattleResults)});
    back->entries.push_back({menu->LevelUpScreen, Call(*menu, &GUIMenuControl::HideLevelUpScreen)});
    back->entries.push_back({menu->DailyReward, Call(*menu, &GUIMenuControl::HideDailyReward)});
    back->entries.push_back(
        {menu->Stamina, Call(*menu, &GUIMenuControl::HideBuyStaminaOrShowVideo)});
    back->entries.push_back({menu->Information, Call(*menu, &GUIMenuControl::ShowMainMenu)});
    back->entries.push_back({menu->LoadingScreen, quit.ask});
    back->entries.push_back({quit.screen, quit.close});
}

}  // namespace longshot
