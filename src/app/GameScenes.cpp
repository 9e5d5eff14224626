/*
 * Registers the scenes and then loads Menu when the build names a scenes header; otherwise leaves
 * the engine untouched.
 */
#include "app/GameScenes.h"

#include "platform/engine/Engine.h"

#ifdef LONGSHOT_GAME_SCENES_HEADER
#include LONGSHOT_GAME_SCENES_HEADER
#endif

namespace longshot {

bool RegisterScenesOfTheGame(Engine& engine) {
#ifdef LONGSHOT_GAME_SCENES_HEADER
    RegisterGameScenes(engine);
    engine.LoadScene("Menu");
    return true;
#else
    (void)engine;
    return false;
#endif
}

}  // namespace longshot
