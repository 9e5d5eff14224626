#pragma once
// The game's scenes in the app: registered with the engine, and "Menu" loaded first.
namespace longshot {

class Engine;

// False while the scene builders are not part of this build (the app then runs an empty scene).
bool RegisterScenesOfTheGame(Engine& engine);

}  // namespace longshot
