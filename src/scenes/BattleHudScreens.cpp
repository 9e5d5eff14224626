// The screens of a battle: the help screen of new players and the armour offer at the start,
// the score table, the damage arrow under them and the black-out over everything. Each sits
// right of the aiming zone and left of the button column, which stays pressable over them.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/LevelSceneParts.h"
#include "text/OwnTexts.h"

namespace longshot::level_scene {
namespace {

constexpr int kRows = ScoreControl::kRows;
// Between the aiming zone (to x 512) and the button column (from x 1090), and below the clock
// (to y 64), which stays readable over the help, the armour offer and the score table.
const ui::Spot kScreenSpot{ui::kRight, {-200, -12}, {560, 596}};
constexpr Color kCheck{0.2f, 0.9f, 0.3f, 1.0f};
// Name, score, kills, deaths: the name column wide enough for a name of the roster's 16
// characters on one line, right of the revenge marks' column; the number columns wide enough
// for their headers in either language ("Смертей").
constexpr float kColumnX[4] = {-125, 30, 120, 210};
constexpr float kNameWidth = 240;
constexpr float kNumberWidth = 90;
constexpr float kMarkX = -262;

GameObject* ArmorButton(Transform& at, const char* name, const char* description,
                        const char* checkMark, float x, std::function<void()> onClick) {
    Button* button = ui::Press(at, name, {ui::kCentre, {x, 20}, {240, 220}}, std::move(onClick));
    Transform& inside = button->transform();
    ui::Label(inside, description, {ui::kCentre, {0, 20}, {220, 120}}, 24);
    ui::Picture(inside, checkMark, {ui::kTopRight, {-10, -10}, {40, 40}}, kCheck);
    return &button->gameObject();
}

}  // namespace

void BuildStartScreens(BattleBuild& build) {
    GUIControl& gui = build.gui;
    Transform& canvas = *build.canvas;

    GameObject* help = BlockingPanel(canvas, "Help", kScreenSpot, ui::palette::kPanel);
    ui::Label(help->transform(), "TextHelp", {ui::kCentre, {0, 60}, {500, 300}}, 32);
    ui::CaptionedPress(help->transform(), "ButtonHelpHide", "TextButtonHelpHide",
                       {ui::kBottom, {0, 30}, {220, 70}}, ui::Call(gui, &GUIControl::HelpHide), 24,
                       GetOwnText(OwnText::Ok));

    GameObject* armor = BlockingPanel(canvas, "ArmorMenu", kScreenSpot, ui::palette::kPanel);
    Transform& at = armor->transform();
    ui::Label(at, "HeaderText", {ui::kTop, {0, -30}, {520, 50}}, 32)->color = ui::palette::kAccent;
    ArmorButton(at, "ButtonArmorBody", "TextBodyArmorDesc", "CheckMarkBody", -130,
                ui::Call(gui, &GUIControl::SendCMDBuyArmor, 0));
    ArmorButton(at, "ButtonArmorHelmet", "TextHelmArmorDesc", "CheckMarkHelmet", 130,
                ui::Call(gui, &GUIControl::SendCMDBuyArmor, 1));
    ui::Label(at, "BalanceArmorText", {ui::kBottomLeft, {30, 30}, {250, 50}}, 26,
              TextAnchor::MiddleLeft)
        ->color = ui::palette::kDollars;
    ui::Label(at, "TimeTextAdditionalArmor", {ui::kBottomRight, {-30, 30}, {120, 50}}, 32,
              TextAnchor::MiddleRight);
}

void BuildScoreTable(BattleBuild& build) {
    ScoreControl& table = build.score;
    GUIControl& gui = build.gui;
    GameObject* canvas =
        BlockingPanel(*build.canvas, "tableCanvas", kScreenSpot, ui::palette::kStatusPanel);
    table.tableCanvas = canvas;
    Transform& at = canvas->transform();

    ui::Label(at, "BESTSCORE", {ui::kTop, {0, -20}, {520, 44}}, 30)->color = ui::palette::kAccent;
    Ref<Text>* headers[4] = {&table.headerName, &table.headerScore, &table.headerKills,
                             &table.headerDeaths};
    const char* headerNames[4] = {"headerName", "headerScore", "headerKills", "headerDeaths"};
    for (int c = 0; c < 4; ++c)
        *headers[c] =
            ui::Label(at, headerNames[c],
                      {ui::kTop, {kColumnX[c], -75}, {c == 0 ? kNameWidth : kNumberWidth, 34}}, 18);

    for (int row = 0; row < kRows; ++row) {
        const std::string index = std::to_string(row);
        const float y = -120.0f - 50.0f * row;
        const std::size_t r = static_cast<std::size_t>(row);
        // The mark first, so that it lies under its row's texts.
        table.killIcon[r] = &ui::Picture(at, "killIcon" + index, {ui::kTop, {kMarkX, y}, {24, 24}},
                                         ui::palette::kMark)
                                 ->gameObject();
        table.killIcon[r]->SetActive(false);
        table.namePlayer[r] =
            ui::Label(at, "namePlayer" + index, {ui::kTop, {kColumnX[0], y}, {kNameWidth, 40}}, 20);
        const ui::Spot cell[3] = {{ui::kTop, {kColumnX[1], y}, {kNumberWidth, 40}},
                                  {ui::kTop, {kColumnX[2], y}, {kNumberWidth, 40}},
                                  {ui::kTop, {kColumnX[3], y}, {kNumberWidth, 40}}};
        table.score[r] = ui::Label(at, "score" + index, cell[0], 22);
        table.kills[r] = ui::Label(at, "kills" + index, cell[1], 22);
        table.deaths[r] = ui::Label(at, "deaths" + index, cell[2], 22);
    }

    // The respawn wait of a death: caption, countdown, the crystals and the paid respawn.
    table.WaitText = &ui::Label(at, "WaitText", {ui::kBottomLeft, {30, 150}, {250, 40}}, 24,
                                TextAnchor::MiddleLeft, GetOwnText(OwnText::RespawnIn))
                          ->gameObject();
    table.WaitTime = &ui::Label(at, "WaitTime", {ui::kBottomLeft, {30, 100}, {250, 50}}, 36,
                                TextAnchor::MiddleLeft)
                          ->gameObject();
    GameObject* crystals = ui::Node(at, "DiamondsCount", {ui::kBottomRight, {-30, 150}, {200, 40}});
    ui::Picture(crystals->transform(), "IconDiamonds", {ui::kLeft, {0, 0}, {30, 30}},
                ui::palette::kCrystals);
    ui::Label(crystals->transform(), "TextTotalDiamonds", {ui::kRight, {0, 0}, {160, 40}}, 26,
              TextAnchor::MiddleRight)
        ->color = ui::palette::kCrystals;
    Button* skip = ui::Press(at, "SkipButton", {ui::kBottomRight, {-30, 30}, {240, 90}},
                             ui::Call(gui, &GUIControl::RequestRespawn));
    // The caption first: the table writes its text into the button's first text.
    ui::Label(skip->transform(), "TextSkipButton", {ui::kTop, {0, -5}, {220, 40}}, 24);
    ui::Label(skip->transform(), "TextRespawnPrice", {ui::kBottom, {0, 5}, {220, 36}}, 22)->color =
        ui::palette::kCrystals;

    // The end of the battle: its caption and the way back to the menu.
    ui::Label(at, "ZeroTime", {ui::kBottom, {0, 130}, {500, 50}}, 32, TextAnchor::MiddleCenter,
              GetOwnText(OwnText::BattleOver))
        ->color = ui::palette::kAccent;
    ui::CaptionedPress(at, "GoToMenu", "TextGoToMenu", {ui::kBottom, {0, 30}, {240, 80}},
                       ui::Call(gui, &GUIControl::GoToMainMenu), 26);
}

void BuildDamageArrow(BattleBuild& build) {
    // The damage arrow turns about the middle of the screen towards the shooter: over the view
    // and the blood, under the screens and the score table that open over the battle.
    GameObject* arrow = ui::Node(*build.canvas, "HitIndicator", {ui::kCentre, {0, 0}, {300, 300}});
    arrow->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    ui::Picture(arrow->transform(), "ImageHitIndicator", {ui::kTop, {0, 0}, {60, 80}},
                ui::palette::kMark)
        ->sprite = ui::PictureResource("GUI/HUD/hit_indicator");
}

void BuildOverlays(BattleBuild& build) {
    Transform& canvas = *build.canvas;
    // The black-out of a relocation: over everything, clear until it fades in, and never in
    // the way of a press.
    GameObject* blackOut = ui::Panel(canvas, "BlackOut", Color::black);
    auto* group = blackOut->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;

    // Over the view while the game server is silent: only a notice, the buttons (MENU among
    // them) stay pressable through it.
    GameObject* lost = ui::Node(canvas, "ConnectionLost", {ui::kCentre, {0, 120}, {560, 70}});
    lost->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    ui::Label(lost->transform(), "TextConnectionLost", {ui::kCentre, {0, 0}, {560, 70}}, 40,
              TextAnchor::MiddleCenter, GetOwnText(OwnText::ConnectionLost))
        ->color = ui::palette::kAccent;
}

}  // namespace longshot::level_scene
