// The top and bottom bars of the menus. RefreshUIData finds "stamina", "nickname" and the
// captions "TextMainMenu", "TextButtonSkill", "TextButtonFight", "TextGunsUpgrade",
// "TextButtonCamo" by name among shown objects and stops at the first it misses, so all of them
// sit in the top bar: it is shown on every screen a refresh can reach, the battle results
// included (ShowBattleResults hides the bottom bar but shows the top one).
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/content/ContentFiles.h"  // kGunTypes
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MenuSceneParts.h"
#include "text/Translations.h"

namespace longshot::menu_scene {
namespace {

constexpr int kGunsMenuFirstTypeTitle = 1;  // guns-menu texts 1..3 name the gun types

// A band across the whole width at the top (anchorY 1) or the bottom (anchorY 0).
GameObject* Band(Transform& parent, std::string name, float anchorY, float height) {
    GameObject* band = GameObject::Create(std::move(name), &parent);
    auto* rect = band->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, anchorY};
    rect->anchorMax = {1.0f, anchorY};
    rect->pivot = {0.5f, anchorY};
    rect->sizeDelta = {0.0f, height};
    band->AddComponent<Image>()->color = ui::palette::kBar;
    return band;
}

// A "new" mark in the top-right corner of a button, hidden until a refresh shows it.
GameObject* NewMark(Button& button, std::string name) {
    Image* mark = ui::Picture(button.transform(), std::move(name),
                              {ui::kTopRight, {-4, -4}, {18, 18}}, ui::palette::kMark);
    mark->gameObject().SetActive(false);
    return &mark->gameObject();
}

void BuildUpperShevron(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    GameObject* bar = Band(build.canvas, "UpperShevron", 1.0f, kUpperBarHeight);
    menu.UpperShevron = bar;
    Transform& top = bar->transform();

    // The player: name, level and the progress within it. The name label is the one that
    // SetUINick and RefreshUIData both write.
    menu.TextNickName =
        ui::Label(top, "nickname", {ui::kTopLeft, {20, -8}, {260, 36}}, 24, TextAnchor::MiddleLeft);
    menu.TextLevel = ui::Label(top, "TextLevel", {ui::kTopLeft, {20, -54}, {90, 30}}, 22,
                               TextAnchor::MiddleLeft);
    menu.SliderLevel =
        ui::Bar(top, "SliderLevel", {ui::kTopLeft, {115, -62}, {165, 14}}, ui::palette::kAccent);

    // The menu's sections.
    ui::CaptionedPress(top, "ButtonMainMenu", "TextMainMenu", {ui::kTopLeft, {300, -20}, {110, 60}},
                       Call(menu, &GUIMenuControl::ShowMainMenu));
    const ui::Captioned skill = ui::CaptionedPress(top, "ButtonSkill", "TextButtonSkill",
                                                   {ui::kTopLeft, {420, -20}, {110, 60}},
                                                   Call(menu, &GUIMenuControl::ShowSkillsMenu));
    menu.GOIndicatorNewSkill = NewMark(*skill.button, "GOIndicatorNewSkill");
    ui::CaptionedPress(top, "ButtonFight", "TextButtonFight", {ui::kTopLeft, {540, -20}, {110, 60}},
                       Call(menu, &GUIMenuControl::ShowSelectMode));
    // Opens the store on close-range guns; the bottom bar opens each gun type.
    ui::CaptionedPress(top, "ButtonGunsUpgrade", "TextGunsUpgrade",
                       {ui::kTopLeft, {660, -20}, {180, 60}},
                       Call(menu, &GUIMenuControl::ShowGunStore, 0), 18);
    ui::CaptionedPress(top, "ButtonCamo", "TextButtonCamo", {ui::kTopLeft, {850, -20}, {110, 60}},
                       Call(menu, &GUIMenuControl::ShowCamoStore));

    // Stamina, balances and the exchange that turns crystals into dollars: kept at the right
    // edge, so on a screen wider than 16:9 the group ends where the bar does.
    ui::Label(top, "stamina", {ui::kTopRight, {-185, -10}, {120, 26}}, 18);
    menu.SliderStamina =
        ui::Bar(top, "SliderStamina", {ui::kTopRight, {-185, -44}, {120, 16}}, ui::palette::kDollars);
    menu.USDBalance = ui::Label(top, "USDBalance", {ui::kTopRight, {-55, -8}, {125, 34}}, 22,
                                TextAnchor::MiddleRight);
    menu.USDBalance->color = ui::palette::kDollars;
    menu.CrystalBalance = ui::Label(top, "CrystalBalance", {ui::kTopRight, {-80, -50}, {100, 34}},
                                    22, TextAnchor::MiddleRight);
    menu.CrystalBalance->color = ui::palette::kCrystals;
    ui::Picture(top, "IconCrystalBalance", {ui::kTopRight, {-55, -56}, {22, 22}},
                ui::palette::kCrystals);
    ui::CaptionedPress(top, "ButtonMarket", "TextButtonMarket",
                       {ui::kTopRight, {-8, -8}, {40, 84}},
                       Call(menu, &GUIMenuControl::ShowMarket), 30, "+");
}

void BuildBottomShevron(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    GameObject* bar = Band(build.canvas, "BottomShevron", 0.0f, kBottomBarHeight);
    menu.BottomShevron = bar;
    Transform& bottom = bar->transform();

    menu.InfoButton = &ui::CaptionedPress(bottom, "InfoButton", "TextInfoButton",
                                          {ui::kBottomLeft, {20, 15}, {70, 80}},
                                          Call(menu, &GUIMenuControl::ShowInformation), 34, "i")
                           .button->gameObject();

    // The stores of the three gun types, each with its mark for a new gun to look at.
    Ref<GameObject>* marks[kGunTypes] = {&menu.GOIndicatorNewGunT0, &menu.GOIndicatorNewGunT1,
                                         &menu.GOIndicatorNewGunT2};
    for (int type = 0; type < kGunTypes; ++type) {
        const std::string index = std::to_string(type);
        const ui::Captioned store =
            ui::CaptionedPress(bottom, "ButtonGunStore" + index, "TextGunStore" + index,
                               {ui::kBottom, {-230.0f + 230.0f * type, 15}, {210, 80}},
                               Call(menu, &GUIMenuControl::ShowGunStore, type), 18,
                               Translations::GetTextGunsMenu(kGunsMenuFirstTypeTitle + type));
        *marks[type] = NewMark(*store.button, "GOIndicatorNewGunT" + index);
    }
}

}  // namespace

void BuildBars(MenuBuild& build) {
    BuildUpperShevron(build);
    BuildBottomShevron(build);
}

}  // namespace longshot::menu_scene
