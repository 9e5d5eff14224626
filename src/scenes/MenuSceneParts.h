#pragma once
// The menu scene's builders, one per screen or group of screens (MenuScene*.cpp). Each makes its
// objects under the canvas in the order they are drawn, assigns the controller's fields and
// binds the buttons. Private to src/scenes.
#include <functional>
#include <string>
#include <utility>

#include "menu/GUIMenuControl.h"
#include "platform/engine/Ref.h"
#include "scenes/UiKit.h"

namespace longshot {

class Transform;

namespace menu_scene {

// Heights of the menu bars; the sub-screens use the canvas between them.
inline constexpr float kUpperBarHeight = 100.0f;
inline constexpr float kBottomBarHeight = 110.0f;

struct MenuBuild {
    GUIMenuControl& menu;
    Transform& canvas;
};

using ui::Call;

// Screens that take every press while they are up: the canvas-wide object carries a button
// that does nothing, under the screen's own buttons (plain images let the pointer through), so
// nothing beneath them (the bars, a second search) can be pressed.
GameObject* ModalScreen(Transform& parent, std::string name, const Color& color);

// A modal screen with the panel of its contents; the field names the screen.
struct Modal {
    GameObject* screen;
    Transform& panel;
};
// Its panel covers the canvas below the top bar, whose balances and level stay in view (the
// battle results count them up) but cannot be pressed.
Modal BelowUpperBar(Transform& parent, std::string name, const Color& color);
// Its panel is a window of that size in the middle of the canvas, over a dimmed menu.
Modal Window(Transform& parent, std::string name, Vector2 size, const Color& color);
// A close or confirm button at the bottom of a window.
void CloseButton(Transform& window, std::string name, std::function<void()> onClick,
                 const char* caption = "OK");

void BuildBackgrounds(MenuBuild& build);  // MainBackground, MainBackgroundBlured
void BuildBars(MenuBuild& build);         // UpperShevron, BottomShevron
void BuildModeSelect(MenuBuild& build);
void BuildGunStore(MenuBuild& build);
void BuildCamoStore(MenuBuild& build);
void BuildSkillsMenu(MenuBuild& build);
void BuildMarket(MenuBuild& build);
void BuildShortNotice(MenuBuild& build);  // over the screens: a shortfall, a link to open
void BuildBattleResults(MenuBuild& build);  // BattleResults, LevelUpScreen
void BuildDailyReward(MenuBuild& build);
void BuildStamina(MenuBuild& build);
void BuildInformation(MenuBuild& build);
void BuildStatusScreens(MenuBuild& build);  // start-up status screens, UpdateGame, bundle screens
void BuildLoadingScreen(MenuBuild& build);

// "Quit Longshot?" with Yes and No, over everything, hidden until asked.
struct QuitQuestion {
    GameObject* screen;
    std::function<void()> ask;    // shows it
    std::function<void()> close;  // the No button
};
QuitQuestion BuildQuitQuestion(MenuBuild& build);

}  // namespace menu_scene
}  // namespace longshot
