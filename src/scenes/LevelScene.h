#pragma once
// The battle scenes "Level_00", "Level_01" and "Level_02", one per range, all made by one builder
// from the range's firing positions in content/levels: the ground, one soldier avatar per firing
// position, "Main Camera" with the battle components, "GameSettings" with the weapon, the effect
// templates and the head-up display. Objects the game finds by name carry those names; objects
// known only as a field carry the field's name (list items the field's name and their index).
//
// The builder leaves every object the components find by name active; the components hide what
// they must when they start (the level its avatars, the weapon the scope overlay, the display
// its panels, the score table itself).
#include <string>

namespace longshot {

class Engine;
struct LevelLayout;

// Registers the three scenes under their names.
void RegisterLevelScenes(Engine& engine);

// Makes the battle scene of that range (gun type) in the engine being loaded: the layout is
// read from content/levels. A layout that cannot be read is logged as an error and gives a
// scene without firing positions, so the battle shows its error instead of the app stopping.
void BuildLevelScene(Engine& engine, int gunType);
// The same from a layout in hand.
void BuildLevelScene(Engine& engine, const LevelLayout& layout);

}  // namespace longshot
