#pragma once
// Sets the main camera's field of view: the scope and binocular views of the head-up display.
#include "platform/engine/Component.h"

namespace longshot {

class CameraControl : public Component {
public:
    // The main camera's vertical field of view := fov degrees.
    void SetCameraAngle(int fov);
};

}  // namespace longshot
