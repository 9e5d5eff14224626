#pragma once
// The streak of a bullet in flight: from the moment its object is enabled (a copy of the tracer
// template placed at the muzzle) its head flies along the object's forward axis at `speed`, the
// tail `length` behind it and never behind the start. The object is removed by whoever placed it.
#include "platform/engine/Component.h"
#include "platform/math/Color.h"

namespace longshot {

class Tracer : public Component {
public:
    float speed = 600.0f;  // world units a second
    float length = 12.0f;  // world units
    float width = 0.05f;
    Color color{1.0f, 0.9f, 0.6f, 0.9f};

    // Game time when it was enabled.
    float startTime() const { return startTime_; }

protected:
    void OnEnable() override;  // joins the RenderWorld
    void OnDisable() override;

private:
    float startTime_ = 0.0f;
};

}  // namespace longshot
