#pragma once
// Touch aiming, on "Main Camera": the orientation it writes is the battle camera's. One finger
// dragged on the left 40 % of the screen turns the view, as does the mouse's right button dragged
// anywhere (it presses no button); the scope sways on its own (a breathing
// sway that grows after each shot and settles again); each shot kicks the view up and back and
// briefly pulses the zoom; a dial click steps the view by one tick. A timed probe looks through
// the centre of the screen ten times a second and tells the display whose soldier is under the
// cross-hair.
//
// It reads raw touches, not widget events, so the buttons and dials of the display must sit in
// the right 60 % of the screen: a touch that begins there never aims. Main thread only.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"

namespace longshot {

class Camera;
class GameControl;
struct Touch;
class GUIControl;
class WeaponSettings;

class TouchControl : public Component {
public:
    // Touches that begin left of this share of the screen width start an aiming gesture.
    static constexpr float kAimingZone = 0.4f;
    // A tracked finger that moves this far in one frame has jumped (a new finger under the same
    // id, or a lost frame): the gesture ends rather than flinging the view.
    static constexpr float kTouchJumpPixels = 250.0f;

    Ref<longshot::GameControl> GameControl;
    Ref<longshot::WeaponSettings> WeaponSettings;
    Ref<longshot::GUIControl> GUIControl;
    // The fields are public like every component's, so tests and tools can read the aim's state.
    float rotationX = 0, rotationY = 0;      // drag angles of the gesture, degrees
    float timeTopOffsetFire = 10;            // seconds since the last shot, for the kick
    float timeTopOffsetFireOptic = 10;       // seconds since the last shot, for the zoom pulse
    float prevOffset = 0;                    // recoil curve value already applied
    Vector3 touchMoveStart;                  // where the gesture started (z = 0)
    Vector3 touchMoveCurrent;                // latest position of the tracked touch
    Vector3 prevTouchMoveCurrent;            // its position the frame before
    bool flTouchActive = false;              // an aiming gesture is in progress
    std::int32_t numberTouch = 0;            // finger id of the tracked touch
    Quaternion baseOriginalRotation;         // drag and sway are applied on top of this
    float mathOffsetX = 0, mathOffsetY = 0;  // current sway angles, degrees
    float curAirOscillationX = 0, curAirOscillationY = 0;  // current sway amplitudes
    float curSpeedAir = 0;                                 // current sway speed
    bool flXup = true, flYup = true;  // sway direction per axis: true while increasing
    float koffY = 1;                  // vertical sway speed factor, 1.000 .. 1.999
    std::int32_t flDialGravity = 0;   // pending click: 0 none, 1 plus, 2 minus
    std::int32_t flDialWind = 0;
    Random rnd;  // draws koffY; tests seed it
    // The run's factor on mouse drags (BattleSettings, taken at start-up); it only scales the drag
    // angles, so the aim sent is the same kind of angle, just turned further.
    float mouseSensitivity = 1.0f;

    // Every shot fired: scope zoom, the kick and zoom pulse restart, the sway at its maximum.
    void FireTouch();
    // A dial click, acted on in the next Update (the same frame when it comes from a drag event).
    void SetDialGravity(bool plus);
    void SetDialWind(bool plus);
    // The camera was just moved and turned to a firing position: the view rests there.
    void SetBaseOriginalRotationCamera();
    // The view switched (binoculars, scope, controls hidden) under a finger that is still down:
    // the gesture goes on from where the view is now.
    void SetBaseOriginalRotationCameraTouhActive();
    // Starts the target-name probe.
    void ShowTargetNickNameload();

protected:
    void Start() override;
    void Update() override;

private:
    Routine ShowTargetNickName();
    void DrawKoffY();
    // The per-frame steps, in the order Update runs them; camera is this object's, or null.
    void Sway(float dt);
    void Drag(const Camera* camera);
    void ApplyAim();
    void ApplyDials();
    void Kick();
    void ZoomPulse(Camera* camera);
    void RemoveRoll();
    void StartGesture();
    // Re-bases the view on that rotation: drag and sway cleared, a gesture in progress going on
    // from where its finger is now.
    void Rebase(const Quaternion& rotation);
    // The tracked finger in this frame's touch list, or null.
    const Touch* TrackedTouch() const;
    // The camera's rotation without its roll.
    Quaternion LevelRotation() const;
};

}  // namespace longshot
