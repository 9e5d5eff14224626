// The battle's controls and read-outs over the view: the buttons of the right-hand column, the
// fire button with its ring, the magazine counter and wear bar, the clock, the hit and miss
// numbers, the misfire and jam panels and the blood overlay.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/LevelSceneParts.h"
#include "text/OwnTexts.h"

namespace longshot::level_scene {
namespace {

constexpr Color kHit{1.0f, 0.85f, 0.1f, 1.0f};
constexpr Color kMiss{0.85f, 0.85f, 0.85f, 1.0f};
constexpr Color kRing{1.0f, 1.0f, 1.0f, 0.8f};

// The right-hand column, from the top: each button 150 x 70 at 40 units from the right edge.
constexpr float kColumnWidth = 150;
ui::Spot ColumnSlot(int row) {
    return {ui::kTopRight, {-40.0f, -20.0f - 80.0f * row}, {kColumnWidth, 70}};
}

GameObject* ColumnButton(Transform& canvas, const char* name, int row, OwnText caption,
                         std::function<void()> onClick) {
    return &ui::CaptionedPress(canvas, name, std::string("Text") + name, ColumnSlot(row),
                               std::move(onClick), 20, GetOwnText(caption))
                .button->gameObject();
}

GameObject* Number(Transform& canvas, const char* name, float y, int size, const Color& color,
                   std::string text = {}) {
    Text* label = ui::Label(canvas, name, {ui::kCentre, {0, y}, {500, 60}}, size,
                            TextAnchor::MiddleCenter, std::move(text));
    label->color = color;
    return &label->gameObject();
}

// A repair panel: header, hint and progress, in the middle below the cross-hair; nothing on it
// is pressed, so it may reach into the aiming zone.
GameObject* RepairPanel(Transform& canvas, const char* name, const char* header, const char* hint,
                        const char* slider) {
    GameObject* panel =
        &ui::Picture(canvas, name, {ui::kCentre, {0, -250}, {440, 140}}, ui::palette::kStatusPanel)
             ->gameObject();
    Transform& at = panel->transform();
    ui::Label(at, header, {ui::kTop, {0, -10}, {420, 40}}, 28)->color = ui::palette::kMark;
    ui::Label(at, hint, {ui::kCentre, {0, 0}, {420, 30}}, 20);
    ui::Bar(at, slider, {ui::kBottom, {0, 15}, {380, 20}});
    return panel;
}

// A ring that fills round as a cooldown runs.
Image* RingPicture(Transform& parent, const char* name, const ui::Spot& spot) {
    Image* ring = ui::Picture(parent, name, spot, kRing);
    ring->sprite = ui::PictureResource("GUI/HUD/ring");
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    return ring;
}

}  // namespace

void BuildControls(BattleBuild& build) {
    GUIControl& gui = build.gui;
    ScoreControl& score = build.score;
    Transform& canvas = *build.canvas;

    gui.Timetext = &ui::Label(canvas, "Timetext", {ui::kTop, {0, -20}, {200, 44}}, 30,
                              TextAnchor::MiddleCenter, "2:30")
                        ->gameObject();

    gui.ScoreText = Number(canvas, "ScoreText", 90, 40, kHit);
    gui.HeadShotText = Number(canvas, "HeadShotText", 140, 32, kHit);
    gui.MissScoreText = Number(canvas, "MissScoreText", -80, 40, kMiss);
    gui.MISSText = Number(canvas, "MISSText", -130, 32, kMiss, GetOwnText(OwnText::Miss));
    for (const Ref<GameObject>& number :
         {gui.ScoreText, gui.HeadShotText, gui.MissScoreText, gui.MISSText})
        number->SetActive(false);

    gui.Missfire = RepairPanel(canvas, "Missfire", "TextHeaderMissfire", "TextHintMissfire",
                               "SliderMissfireRepairProgress");
    gui.Jamming = RepairPanel(canvas, "Jamming", "TextHeaderJamming", "TextHintJamming",
                              "SliderJammingRepairProgress");

    // The column: leave, score table, relocation, the view switch.
    ColumnButton(canvas, "ButtonGoToMainMenu", 0, OwnText::ButtonMenu,
                 ui::Call(gui, &GUIControl::GoToMainMenu));
    ColumnButton(canvas, "ShowScoreTable", 1, OwnText::ButtonScore,
                 ui::Call(score, &ScoreControl::ShowTableButton));
    GameObject* dislocation = ColumnButton(canvas, "ButtonDislocation", 2, OwnText::ButtonMove,
                                           ui::Call(gui, &GUIControl::SendCMDDislocation));
    // The cooldown ring at the right end, the caption centred in what is left of the button.
    constexpr float kRingSize = 34, kRingMargin = 8;
    RingPicture(dislocation->transform(), "ButtonDislocationImageCircleWhite",
                {ui::kRight, {-kRingMargin, 0}, {kRingSize, kRingSize}});
    dislocation->GetComponentInChildren<Text>()->GetComponent<RectTransform>()->Stretch(
        {0, 0}, {1 - (kRingSize + kRingMargin) / kColumnWidth, 1});
    gui.ButtonBinocularOn = ColumnButton(canvas, "ButtonBinocularOn", 3, OwnText::ButtonBino,
                                         ui::Call(gui, &GUIControl::SetBinocularOn));
    gui.ButtonBinocularOff = ColumnButton(canvas, "ButtonBinocularOff", 3, OwnText::ButtonScope,
                                          ui::Call(gui, &GUIControl::SetBinocularOff));

    // The counter over the fire button, the wear bar under it.
    GameObject* counter =
        ui::Node(canvas, "TextBulletNumber", {ui::kBottomRight, {-40, 340}, {150, 40}});
    counter->AddComponent<Text>()->fontSize = 26;
    gui.TextBulletNumber = counter;
    gui.ButtonFire =
        &ui::CaptionedPress(canvas, "ButtonFire", "TextButtonFire",
                            {ui::kBottomRight, {-40, 140}, {150, 190}},
                            ui::Call(gui, &GUIControl::Fire), 28, GetOwnText(OwnText::ButtonFire))
             .button->gameObject();
    gui.RingProgressBar =
        &RingPicture(canvas, "RingProgressBar", {ui::kBottomRight, {-45, 175}, {140, 140}})
             ->gameObject();
    gui.RingProgressBar->SetActive(false);
    Image* wear = ui::Picture(canvas, "ProcWearSlider", {ui::kBottomRight, {-40, 110}, {150, 20}},
                              ui::palette::kDollars);
    wear->type = ImageType::Filled;
    wear->fillMethod = FillMethod::Horizontal;
    gui.ProcWearSlider = wear;

    // The blood overlay lies over the view and the controls, clear until a hit flashes it.
    GameObject* blood = ui::Fill(canvas, "BloodScreen");
    Image* bloodImage = blood->AddComponent<Image>();
    bloodImage->sprite = ui::PictureResource("GUI/HUD/blood_screen", Color{0.55f, 0.0f, 0.0f, 0.6f});
    bloodImage->color = Color::clear;
    gui.BloodScreen = blood;

    // Until the first spawn the binocular view is up; the spawn shows the way back to the scope.
    gui.ButtonBinocularOn->SetActive(false);
    gui.ButtonBinocularOff->SetActive(false);
    gui.ButtonFire->SetActive(false);
    gui.TextBulletNumber->SetActive(false);
}

}  // namespace longshot::level_scene
