#include "battle/DamageArrow.h"

#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"

namespace longshot::DamageArrow {
namespace {

Vector3 Horizontal(const Vector3& camera, const Vector3& target) {
    return Vector3(target.x, 0, target.z) - Vector3(camera.x, 0, camera.z);
}

}  // namespace

float UnsignedBearing(const Vector3& camera, const Vector3& target) {
    return Vector3::Angle(Horizontal(camera, target), Vector3::forward);
}

float BearingSign(const Vector3& camera, const Vector3& target) {
    // The vertical component of forward x v, which for forward (0, 0, 1) is v.x.
    return Horizontal(camera, target).x >= 0 ? 1.0f : -1.0f;
}

void SetRoll(Transform& arrow, float rollDegrees) {
    // Local angles: the arrow is a widget, and its roll is about the screen, whatever the canvas.
    const Vector3 own = arrow.localEulerAngles();
    arrow.SetLocalEulerAngles(Vector3(own.x, own.y, rollDegrees));
}

}  // namespace longshot::DamageArrow
