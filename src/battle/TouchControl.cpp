#include "battle/TouchControl.h"

namespace longshot {

void TouchControl::Start() {}
void TouchControl::Update() {}
void TouchControl::FireTouch() {}
void TouchControl::SetDialGravity(bool) {}
void TouchControl::SetDialWind(bool) {}
void TouchControl::SetBaseOriginalRotationCamera() {}
void TouchControl::SetBaseOriginalRotationCameraTouhActive() {}
void TouchControl::ShowTargetNickNameload() {}
Routine TouchControl::ShowTargetNickName() { co_return; }
void TouchControl::DrawKoffY() {}
void TouchControl::RebaseOnCamera(const Quaternion&) {}

}  // namespace longshot
