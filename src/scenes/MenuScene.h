#pragma once
// The menu scene "Menu": the object "Network" (NetworkControl and GameCentrControl), "Main
// Camera" (camera, menu music, GUIMenuControl) and the canvas with every menu screen, each
// widget assigned to the controller's field of the same name and each button bound to its
// operation. Objects the game finds by name carry those names; objects known only as a field
// carry the field's name (list items the field's name and their index).
#include <string_view>

namespace longshot {

class Engine;

inline constexpr std::string_view kMenuSceneName = "Menu";

// The builder registered as "Menu": makes the scene in the engine being loaded.
void BuildMenuScene(Engine& engine);

}  // namespace longshot
