#include "battle/RotateSoldier.h"

#include "battle/SoldierControl.h"
#include "platform/engine/Time.h"

namespace longshot {

namespace {

constexpr float kDegreesPerSecond = 20.0f;

}  // namespace

void RotateSoldier::Start() {
    SoldierControl = GetComponent<longshot::SoldierControl>();
    if (SoldierControl) SoldierControl->SetBinocular(0);
}

void RotateSoldier::Update() {
    const float step = kDegreesPerSecond * Time::deltaTime();
    time += flRight ? step : -step;
    if (time > 355.0f) {
        time = 360.0f;
        flRight = false;
    } else if (time < 2.0f) {
        time = 0.0f;
        flRight = true;
    }
    if (SoldierControl) SoldierControl->SetHead(angleHorizontal * 100, angleVertical * 100);
    // Taken after the pose, so the pose follows the sweep one frame behind.
    angleHorizontal = static_cast<std::int32_t>(time);
}

}  // namespace longshot
