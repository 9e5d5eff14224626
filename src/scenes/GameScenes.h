#pragma once
// The scenes of the game, registered by name with the engine; the app then loads "Menu".
namespace longshot {

class Engine;

void RegisterGameScenes(Engine& engine);

}  // namespace longshot
