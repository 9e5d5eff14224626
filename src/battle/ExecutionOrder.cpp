#include "battle/ExecutionOrder.h"

#include "battle/CameraControl.h"
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "battle/RotateSoldier.h"
#include "battle/SoldierControl.h"
#include "battle/WeaponSettings.h"
#include "network/NetworkControl.h"
#include "platform/engine/Engine.h"

namespace longshot {

// Steps of 100 leave room to slot a component in between without renumbering the rest.
void ApplyExecutionOrder(Engine& engine) {
    // -- network --
    // Its dispatch writes the latest snapshot into the battle state before any battle component
    // reads that state in the same frame.
    engine.SetExecutionOrder<NetworkControl>(-1000);

    // -- battle state, weapon and level --
    // Builds the weapon on creation; everything that reads it wakes and starts after it.
    engine.SetExecutionOrder<WeaponSettings>(-900);
    // Sets curTypeGame, which LevelControl and GUIControl read when they start.
    engine.SetExecutionOrder<GameControl>(-800);
    // Hides the avatars and loads the fire sounds of curTypeGame's gun type.
    engine.SetExecutionOrder<LevelControl>(-700);

    // -- head-up display and firing --
    // GUIControl at -600: starts after GameControl (curTypeGame) and LevelControl (soldiers).

    // -- aiming, score table, effects, instruments --
    // TouchControl at -500: turns the camera in Update, before GUIControl copies the view
    // angles in LateUpdate.
    // ScoreControl, EffectsControl, HitIndicator, the dials and meters: from -400 on.

    // -- avatars and camera --
    // The avatars find their parts on creation and are driven by the dispatch.
    engine.SetExecutionOrder<SoldierControl>(0);
    // The showcase sweep poses its avatar once the level has shown or hidden it.
    engine.SetExecutionOrder<RotateSoldier>(100);
    // Only answers the display's calls.
    engine.SetExecutionOrder<CameraControl>(100);
}

}  // namespace longshot
