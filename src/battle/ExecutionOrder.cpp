#include "battle/ExecutionOrder.h"

#include "battle/CameraControl.h"
#include "battle/EffectsControl.h"
#include "battle/GUIControl.h"
#include "battle/GUIDialControlGravity.h"
#include "battle/GUIDialControlWind.h"
#include "battle/GUIDistMeter.h"
#include "battle/GUIWindIndicator.h"
#include "battle/GameControl.h"
#include "battle/HitIndicator.h"
#include "battle/LevelControl.h"
#include "battle/RotateSoldier.h"
#include "battle/ScoreControl.h"
#include "battle/SoldierControl.h"
#include "battle/TouchControl.h"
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
    // Starts after GameControl (curTypeGame picks the help text, the hits count and the wear)
    // and LevelControl (the fire sounds). Its Update runs before TouchControl's, which it does not
    // read; its LateUpdate copies the view angles into the client after every Update of the
    // frame (the dispatch's placement, TouchControl's turn), and nothing turns the camera in
    // LateUpdate, so the tick that follows sends the aim of the frame just made.
    engine.SetExecutionOrder<GUIControl>(-600);

    // -- aiming, score table, effects, instruments --
    // Turns the camera in Update: after the dispatch has placed and re-based it, before
    // GUIControl copies the view angles in LateUpdate (every Update runs before any LateUpdate,
    // so each state frame carries this frame's aim), and before the meters read the view. A
    // dial click set in the event system's drag handling is applied in this same frame.
    engine.SetExecutionOrder<TouchControl>(-500);
    // The dials only answer drag events, which the event system delivers before every Update;
    // listed so that their place is written down.
    engine.SetExecutionOrder<GUIDialControlGravity>(-500);
    engine.SetExecutionOrder<GUIDialControlWind>(-500);
    // The respawn countdown: after the dispatch, whose spawn closes the table in the same frame.
    engine.SetExecutionOrder<ScoreControl>(-400);
    // Turns and fades the damage arrow after the dispatch raised it and TouchControl turned the
    // view it is drawn against.
    engine.SetExecutionOrder<EffectsControl>(-400);
    engine.SetExecutionOrder<HitIndicator>(-400);
    // Read the view after TouchControl has turned it, so they show what the player sees.
    engine.SetExecutionOrder<GUIDistMeter>(-400);
    engine.SetExecutionOrder<GUIWindIndicator>(-400);

    // -- avatars and camera --
    // The avatars find their parts on creation and are driven by the dispatch.
    engine.SetExecutionOrder<SoldierControl>(0);
    // The showcase sweep poses its avatar once the level has shown or hidden it.
    engine.SetExecutionOrder<RotateSoldier>(100);
    // Only answers the display's calls.
    engine.SetExecutionOrder<CameraControl>(100);
}

}  // namespace longshot
