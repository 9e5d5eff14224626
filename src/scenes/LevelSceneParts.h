#pragma once
// The battle scene's builders (Level*.cpp, Battle*.cpp): each makes its objects in the order
// they are drawn, assigns the components' fields and binds the buttons. Private to src/scenes.
#include <string>

#include "battle/EffectsControl.h"
#include "battle/GUIControl.h"
#include "battle/LevelControl.h"
#include "battle/ScoreControl.h"
#include "scenes/UiKit.h"

namespace longshot {

class GameObject;
class Transform;
struct LevelLayout;

namespace level_scene {

// Widgets that take presses start at this x on the 1280-wide canvas: touches that begin on the
// left 40 % of the screen aim the view (TouchControl reads them raw), so a press meant for a
// button there would also turn the view.
inline constexpr float kAimingZoneRight = 0.4f * 1280.0f;

struct BattleBuild {
    Engine& engine;
    GameObject& camera;
    GUIControl& gui;
    ScoreControl& score;
    EffectsControl& effects;
    LevelControl& level;
    Transform* canvas = nullptr;  // made by BuildCanvas
};

// A panel that takes every press on it, so the controls beneath cannot be pressed through it.
GameObject* BlockingPanel(Transform& parent, std::string name, const ui::Spot& spot,
                          const Color& color);

void BuildAvatars(BattleBuild& build, const LevelLayout& layout);  // soldiers0 .. soldiersN
void BuildLeagueLooks(BattleBuild& build);  // MatCamo, darkPost, mistPost, SkyBox
void BuildEffects(BattleBuild& build);      // the hit and tracer templates, DustParticles
void BuildCanvas(BattleBuild& build);
void BuildScope(BattleBuild& build);         // Optic with its instruments, Binocular
void BuildControls(BattleBuild& build);      // buttons, counters, numbers, panels, overlays
void BuildDamageArrow(BattleBuild& build);   // HitIndicator, under the screens and the table
void BuildStartScreens(BattleBuild& build);  // Help, ArmorMenu
void BuildScoreTable(BattleBuild& build);
void BuildOverlays(BattleBuild& build);  // BlackOut, over everything else
void BuildKeys(BattleBuild& build);      // Escape, the buttons' keys, the help screen's key line

}  // namespace level_scene
}  // namespace longshot
