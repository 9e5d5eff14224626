// League and range selection (ModeSelect) and the loading screen of the match search.
#include <string>

#include "menu/GUIMenuControl.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MenuSceneParts.h"

namespace longshot::menu_scene {
namespace {

constexpr int kRanges = 3;
constexpr int kLeagues = 3;
constexpr const char* kRangeButtons[kRanges] = {"ButtonCloseRange", "ButtonMidRange",
                                                "ButtonLongRange"};
constexpr const char* kRangeCaptions[kRanges] = {"TextCloseRange", "TextMidRange", "TextLongRange"};

}  // namespace

void BuildModeSelect(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;
    GameObject* screen = ui::Fill(build.canvas, "ModeSelect");
    menu.ModeSelect = screen;
    Transform& at = screen->transform();

    menu.nameLevelType = ui::Label(at, "nameLevelType", {ui::kTop, {0, -120}, {600, 50}}, 34);
    // The arrows start enabled-looking; the screen dims the one at an end.
    menu.LevelSelectLeft =
        &ui::ArrowPress(at, "LevelSelectLeft", {ui::kLeft, {40, 0}, {70, 120}}, false,
                        Call(menu, &GUIMenuControl::NextPrevInLevelSelect, false))
             ->gameObject();
    menu.LevelSelectRight =
        &ui::ArrowPress(at, "LevelSelectRight", {ui::kRight, {-40, 0}, {70, 120}}, true,
                        Call(menu, &GUIMenuControl::NextPrevInLevelSelect, true))
             ->gameObject();

    // One button a range: the league's picture, the gun of that type the player carries, the
    // range's name, and over them the lock panel naming the level that unlocks the range.
    Ref<GameObject>* panels[kRanges] = {&menu.PanelUnlock1, &menu.PanelUnlock2, &menu.PanelUnlock3};
    for (int range = 0; range < kRanges; ++range) {
        const std::string index = std::to_string(range);
        Button* button = ui::Press(at, kRangeButtons[range],
                                   {ui::kCentre, {-360.0f + 360.0f * range, -20}, {330, 400}},
                                   Call(menu, &GUIMenuControl::StartSearchGame, range));
        Transform& inside = button->transform();
        menu.textureTypeLevelGUI.push_back(ui::Picture(
            inside, "textureTypeLevelGUI" + index, {ui::kTop, {0, -10}, {310, 220}}, Color::white));
        menu.imageSelectGunInType.push_back(ui::Picture(inside, "imageSelectGunInType" + index,
                                                        {ui::kBottom, {0, 70}, {300, 90}},
                                                        Color::white));
        ui::Label(inside, kRangeCaptions[range], {ui::kBottom, {0, 10}, {310, 50}}, 26);
        GameObject* panel =
            ui::Panel(inside, "PanelUnlock" + std::to_string(range + 1), ui::palette::kStatusPanel);
        ui::Label(panel->transform(), "TextPanelUnlock" + std::to_string(range + 1),
                  {ui::kCentre, {0, 0}, {300, 120}}, 28);
        panel->SetActive(false);
        *panels[range] = panel;
    }

    // Three pictures a league, league L at 3L .. 3L + 2.
    menu.textureTypeLevel = ui::PictureList("GUI/LEAGUES/league_", kLeagues * kRanges);
}

void BuildLoadingScreen(MenuBuild& build) {
    // Nothing beneath can be pressed while the search runs: the battle scene replaces it.
    GameObject* screen = ModalScreen(build.canvas, "LoadingScreen", Color::black);
    // The fading group that ShowLoadingScreenAlpha takes from the screen.
    screen->AddComponent<CanvasGroup>();
    ui::Picture(screen->transform(), "ImageLoadingScreen", {ui::kCentre, {0, 0}, {120, 120}},
                ui::palette::kAccent);
    build.menu.LoadingScreen = screen;
}

}  // namespace longshot::menu_scene
