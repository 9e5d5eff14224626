#include "scenes/GameScenes.h"

#include <string>

#include "battle/ExecutionOrder.h"
#include "platform/engine/Engine.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"

namespace longshot {

void RegisterGameScenes(Engine& engine) {
    // Before any component of the game exists: the table orders them as they are created.
    ApplyExecutionOrder(engine);
    engine.RegisterScene(std::string(kMenuSceneName), BuildMenuScene);
    RegisterLevelScenes(engine);
}

}  // namespace longshot
