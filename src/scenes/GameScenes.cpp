#include "scenes/GameScenes.h"

#include <string>

#include "platform/engine/Engine.h"
#include "scenes/MenuScene.h"

namespace longshot {

void RegisterGameScenes(Engine& engine) {
    // The battle scenes "Level_00" to "Level_02" join here with the battle components.
    engine.RegisterScene(std::string(kMenuSceneName), BuildMenuScene);
}

}  // namespace longshot
