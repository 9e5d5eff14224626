/*
 * Writes the main camera's field of view; without a main camera nothing happens.
 */
#include "battle/CameraControl.h"

#include "platform/render/Camera.h"

namespace longshot {

void CameraControl::SetCameraAngle(int fov) {
    if (Camera* camera = Camera::main()) camera->fieldOfView = static_cast<float>(fov);
}

}  // namespace longshot
