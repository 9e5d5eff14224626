#pragma once
// The turn shared by the damage-direction arrow of the battle and its preview: the arrow keeps
// its own pitch and yaw and is rolled so that it points, on screen, from the view's centre
// towards something lying around the camera on the ground plane.
#include "platform/math/Vector3.h"

namespace longshot {
class Transform;
}

namespace longshot::DamageArrow {

// The unsigned angle in degrees between world forward (0, 0, 1) and the horizontal direction
// from the camera to the target; 0 when the target stands right above or below the camera.
float UnsignedBearing(const Vector3& camera, const Vector3& target);
// +1 when the target lies right of world forward or straight along it, else -1.
float BearingSign(const Vector3& camera, const Vector3& target);
// Gives the arrow widget that roll (degrees) in its parent, keeping its pitch and yaw.
void SetRoll(Transform& arrow, float rollDegrees);

}  // namespace longshot::DamageArrow
