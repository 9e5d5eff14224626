#pragma once
// Scenes by name. A scene is made by a registered builder (src/scenes); a scene is always loaded
// as the only scene.
#include <functional>
#include <string>
#include <string_view>

namespace longshot {

class Engine;

// Creates the scene's objects and components with GameObject::Create and AddComponent. The
// components wake only after the builder returns.
using SceneBuilder = std::function<void(Engine&)>;

namespace SceneManager {

void RegisterScene(std::string name, SceneBuilder builder);
// Replaces the scene at the start of the next frame: every object not marked DontDestroyOnLoad
// is destroyed, then the builder creates the new one. An unknown name is an error that is logged
// and changes nothing. When several loads are asked for in one frame, the last one wins.
void LoadScene(std::string_view name);
// The scene last loaded, empty before the first load.
const std::string& activeSceneName();

}  // namespace SceneManager
}  // namespace longshot
