#include "battle/CameraControl.h"

namespace longshot {

void CameraControl::SetCameraAngle(int) {}

}  // namespace longshot
