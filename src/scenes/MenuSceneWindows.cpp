// The screens that come over the menu: battle results and level-up, the daily reward, the
// stamina offer and the information screen.
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/content/GameConstants.h"  // what each reward day gives, the price of stamina
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MenuSceneParts.h"

namespace longshot::menu_scene {
namespace {

// BuildDailyReward both loops to this count and sizes its array of groups by it, and that array
// lists four menu fields by hand. The constant and the list have to change together: another day
// needs its own group field in the menu, or its slot in the array would be a null pointer.
constexpr int kRewardDays = kDailyRewardDays;

// A results figure: its header (its text set by name, or a fixed sign) above its value.
Text* Figure(Transform& at, const char* header, std::string field, float x,
             std::string headerText = {}) {
    // Header and value share one x, the header 45 higher (170 against 125). Both boxes are 190
    // wide, so callers that place figures 200 apart leave 10 between neighbours.
    ui::Label(at, header, {ui::kCentre, {x, 170}, {190, 36}}, 20, TextAnchor::MiddleCenter,
              std::move(headerText));
    // Just the value label is handed back, because its text is what the menu fills in for each
    // battle; the header stays reachable by its object name.
    return ui::Label(at, std::move(field), {ui::kCentre, {x, 125}, {190, 44}}, 32);
}

// An award row: its name and its bonus, in the scene's colour until the award is won.
void Award(Transform& at, const char* name, const char* bonus, float y, Ref<Text>& nameField,
           Ref<Text>& bonusField) {
    // The name is aligned right and the bonus left, so the two read as one line around the middle.
    // Their boxes, 300 wide at x -150 and 170, leave a gap of 20 between them.
    nameField =
        ui::Label(at, name, {ui::kCentre, {-150, y}, {300, 40}}, 26, TextAnchor::MiddleRight);
    nameField->color = ui::palette::kDimmed;
    bonusField =
        ui::Label(at, bonus, {ui::kCentre, {170, y}, {300, 40}}, 22, TextAnchor::MiddleLeft);
    bonusField->color = ui::palette::kDimmed;
}

// Gives the menu its level-up screen and the two reward texts. BuildBattleResults calls this last,
// so one call from outside makes both screens.
void BuildLevelUpScreen(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    const Modal window = Window(build.canvas, "LevelUpScreen", {600, 400}, ui::palette::kPanel);
    // The menu holds the screen, while the widgets below are made under the panel.
    menu.LevelUpScreen = window.screen;
    Transform& at = window.panel;
    ui::Label(at, "TextHeaderLevelUP", {ui::kTop, {0, -30}, {560, 60}}, 40)->color =
        ui::palette::kAccent;
    ui::Label(at, "Text SP", {ui::kCentre, {0, 50}, {500, 40}}, 24);
    menu.newLevelUSD = ui::Label(at, "newLevelUSD", {ui::kCentre, {-110, -30}, {200, 44}}, 30);
    menu.newLevelUSD->color = ui::palette::kDollars;
    // Aligned right so that the last digit stays next to the crystal icon at x 190, however long
    // the number is.
    menu.newLevelCrystal = ui::Label(at, "newLevelCrystal", {ui::kCentre, {100, -30}, {140, 44}},
                                     30, TextAnchor::MiddleRight);
    menu.newLevelCrystal->color = ui::palette::kCrystals;
    ui::Picture(at, "IconNewLevelCrystal", {ui::kCentre, {190, -30}, {30, 30}},
                ui::palette::kCrystals);
    CloseButton(at, "ButtonHideLevelUpScreen", Call(menu, &GUIMenuControl::HideLevelUpScreen));
}

}  // namespace

// Builds the results once and leaves in the menu a pointer to each widget whose content changes
// from battle to battle. A figure or award added here needs a matching field in the menu.
void BuildBattleResults(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    const Modal screen = BelowUpperBar(build.canvas, "BattleResults", ui::palette::kPanel);
    menu.BattleResults = screen.screen;
    Transform& at = screen.panel;

    ui::Label(at, "TextBattleResults", {ui::kTop, {0, -25}, {600, 50}}, 36);
    // Six columns from x -500 to 500 in steps of 200. The money header alone gets a fixed sign;
    // the other five pass no text and depend on their object names, so renaming one loses its
    // header.
    menu.xp = Figure(at, "Text XP Header", "xp", -500);
    menu.money = Figure(at, "Text Money Header", "money", -300, "$");
    menu.kills = Figure(at, "Text Kills Header", "kills", -100);
    menu.shots = Figure(at, "Text Shots Header", "shots", 100);
    menu.headShots = Figure(at, "Text HS Header", "headShots", 300);
    menu.accuracy = Figure(at, "Text Acc Header", "accuracy", 500);

    // The award names and bonuses are the widgets the results colour when won; their texts
    // are set by name.
    Award(at, "Text FirstBlood", "TextBonusFB", 40, menu.FirstBlood, menu.FirstBloodBonus);
    Award(at, "Text Leader", "TextBonusLeader", -10, menu.Leader, menu.LeaderBonus);
    Award(at, "Text Magnat", "TextMagnet", -60, menu.Magnat, menu.MagnatBonus);

    // The bar and its two level captions share y -140: the current level to the left, the next one
    // to the right.
    menu.TextCurLevel = ui::Label(at, "TextCurLevel", {ui::kCentre, {-470, -140}, {180, 36}}, 22);
    menu.sliderXP = ui::Bar(at, "sliderXP", {ui::kCentre, {0, -140}, {700, 24}});
    menu.TextNextLevel = ui::Label(at, "TextNextLevel", {ui::kCentre, {470, -140}, {180, 36}}, 22);
    CloseButton(at, "ButtonHideBattleResults", Call(menu, &GUIMenuControl::HideBattleResults));

    // Over the results: the animation holds until the player closes it.
    BuildLevelUpScreen(build);
}

void BuildDailyReward(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    const Modal window = Window(build.canvas, "DailyReward", {1000, 460}, ui::palette::kPanel);
    menu.DailyReward = window.screen;
    Transform& at = window.panel;

    ui::Label(at, "TextDailyReward", {ui::kTop, {0, -25}, {600, 50}}, 36);
    // Addresses of the menu's fields, so that the loop can fill them by number. The order matters:
    // entry 0 is day 1 and entry 3 is day 4.
    Ref<CanvasGroup>* days[kRewardDays] = {&menu.CanvasRewardDay1, &menu.CanvasRewardDay2,
                                           &menu.CanvasRewardDay3, &menu.CanvasRewardDay4};
    // Days count from 1 because the object and picture names do; the arrays count from 0, hence
    // day - 1 wherever one is read.
    for (int day = 1; day <= kRewardDays; ++day) {
        const std::string index = std::to_string(day);
        // The centres for days 1 to 4 are -345, -115, 115 and 345, even about the middle. Panels
        // 210 wide at steps of 230 leave 20 between them; with another number of days the start of
        // -345 has to change too, or the row sits off centre.
        Image* panel = ui::Picture(at, "CanvasRewardDay" + index,
                                   {ui::kCentre, {-345.0f + 230.0f * (day - 1), 10}, {210, 240}},
                                   ui::palette::kButton);
        // Replaces the button colour given to Picture just above, so that the day's artwork is
        // shown untinted.
        panel->color = Color::white;
        panel->sprite = ui::PictureResource("GUI/MENU/day_" + index);
        auto* group = panel->gameObject().AddComponent<CanvasGroup>();
        // Each day starts half transparent. The group sits on the day's panel and the labels are
        // made inside that panel, so one alpha value covers the whole day.
        group->alpha = 0.5f;
        *days[day - 1] = group;
        Transform& inside = panel->transform();
        ui::Label(inside, "TextRewardDay" + index, {ui::kTop, {0, -15}, {190, 70}}, 56,
                  TextAnchor::MiddleCenter, index);
        // What the day gives, as the master credits it.
        ui::Label(inside, "TextRewardDollars" + index, {ui::kCentre, {0, -20}, {190, 40}}, 28,
                  TextAnchor::MiddleCenter, "$ " + std::to_string(kDailyRewardDollars[day - 1]))
            ->color = ui::palette::kDollars;
        // A day that gives no crystals gets no crystal label at all rather than a 0, so code that
        // looks up TextRewardCrystals by day must expect to find none.
        if (kDailyRewardCrystals[day - 1] != 0)
            ui::Label(inside, "TextRewardCrystals" + index, {ui::kCentre, {0, -70}, {190, 40}}, 28,
                      TextAnchor::MiddleCenter, std::to_string(kDailyRewardCrystals[day - 1]))
                ->color = ui::palette::kCrystals;
    }
    CloseButton(at, "ButtonHideDailyReward", Call(menu, &GUIMenuControl::HideDailyReward));
}

// Both refill buttons call the same menu method and differ only in its argument: 0 for paying
// crystals, 1 for the video. The numbers must agree with what BuyStaminaOrShowVideo expects.
void BuildStamina(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    const Modal window = Window(build.canvas, "Stamina", {700, 420}, ui::palette::kPanel);
    menu.Stamina = window.screen;
    Transform& at = window.panel;

    // The countdown to the next free stamina point; the scene's text stays when it is 0.
    ui::Label(at, "TimeToStaminaAdd", {ui::kTop, {0, -40}, {400, 70}}, 48, TextAnchor::MiddleCenter,
              "0:00");
    // The two refills: pay the master's price in crystals, or watch a rewarded video to the end.
    const ui::Captioned buy = ui::CaptionedPress(
        at, "ButtonBuyStamina", "TextButtonBuyStamina", {ui::kCentre, {-160, -10}, {260, 110}},
        Call(menu, &GUIMenuControl::BuyStaminaOrShowVideo, 0), 40,
        std::to_string(kStaminaCrystalPrice));
    // CaptionedPress returns button and caption together; the caption is needed here to give the
    // price the crystals' colour.
    buy.caption->color = ui::palette::kCrystals;
    // Made under the button and not the panel, so the icon keeps its place at the button's right
    // edge if the button is moved.
    ui::Picture(buy.button->transform(), "IconStaminaCrystal", {ui::kRight, {-30, 0}, {30, 30}},
                ui::palette::kCrystals);
    ui::CaptionedPress(at, "ButtonStaminaVideo", "TextButtonStaminaVideo",
                       {ui::kCentre, {160, -10}, {260, 110}},
                       Call(menu, &GUIMenuControl::BuyStaminaOrShowVideo, 1), 40, "AD");
    CloseButton(at, "ButtonHideStamina", Call(menu, &GUIMenuControl::HideBuyStaminaOrShowVideo),
                "X");
}

// Nothing on this screen changes after it is built, so the menu keeps the screen alone and no
// pointer to a label or button.
void BuildInformation(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    const Modal window = Window(build.canvas, "Information", {700, 400}, ui::palette::kPanel);
    menu.Information = window.screen;
    Transform& at = window.panel;

    // The version is read once, while the scene is being built.
    ui::Label(at, "TextInformationVersion", {ui::kTop, {0, -30}, {600, 50}}, 26,
              TextAnchor::MiddleCenter, "Longshot " + Application::version());
    ui::CaptionedPress(at, "ButtonPrivacyPolicy", "TextPrivacyPolicy",
                       {ui::kCentre, {0, 40}, {460, 70}},
                       Call(menu, &GUIMenuControl::OpenPrivacyPolicy), 24);
    // The game's page in the store, for rating or updating it.
    ui::CaptionedPress(at, "ButtonPlayStorePage", "TextButtonPlayStorePage",
                       {ui::kCentre, {0, -50}, {460, 70}},
                       Call(menu, &GUIMenuControl::OpenPlayStorePage), 24, "\xE2\x98\x85");
    // Closing goes through ShowMainMenu, where the other windows here each have a Hide method of
    // their own.
    CloseButton(at, "ButtonHideInformation", Call(menu, &GUIMenuControl::ShowMainMenu), "X");
}

}  // namespace longshot::menu_scene
