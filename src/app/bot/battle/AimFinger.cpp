#include "app/bot/battle/AimFinger.h"

#include <algorithm>
#include <cmath>

#include "app/automation/AutomationDriver.h"
#include "app/bot/BotHands.h"
#include "platform/engine/Screen.h"

namespace longshot::bot {
namespace {

// Kept clear of the screen's edges, where a real finger would run off the glass.
constexpr float kEdgeMargin = 20.0f;

}  // namespace

void AimFinger::Turn(float yaw, float pitch, float degreesPerPixel, float share) {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (!down_) {
        at_ = Vector2(width * automation::kAimingAreaCentreX,
                      height * automation::kAimingAreaCentreY);
        hands_.FingerDown(finger_, at_);
        down_ = true;
        return;
    }
    if (!(degreesPerPixel > 0) || !std::isfinite(yaw) || !std::isfinite(pitch)) return;
    // Dragging right turns right; dragging up looks up, so a turn down drags down.
    float dx = yaw * share / degreesPerPixel;
    float dy = -pitch * share / degreesPerPixel;
    const float step = std::sqrt(dx * dx + dy * dy);
    if (step > kMaxStepPixels) {
        dx *= kMaxStepPixels / step;
        dy *= kMaxStepPixels / step;
    }
    const Vector2 to = at_ + Vector2(dx, dy);
    if (to.x < kEdgeMargin || to.x > width - kEdgeMargin || to.y < kEdgeMargin ||
        to.y > height - kEdgeMargin) {
        Lift();
        return;
    }
    if (to == at_) return;
    at_ = to;
    hands_.FingerMove(finger_, at_);
}

void AimFinger::Lift() {
    if (!down_) return;
    hands_.FingerUp(finger_, at_);
    down_ = false;
}

}  // namespace longshot::bot
