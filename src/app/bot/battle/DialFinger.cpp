#include "app/bot/battle/DialFinger.h"

#include "app/automation/ObjectLookup.h"
#include "app/bot/BotHands.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace longshot::bot {

bool DialFinger::TurnTo(const std::string& name, bool horizontal, int shown, int wanted) {
    if (shown == wanted) {
        if (dial_ == name) Lift();
        return true;
    }
    // The thumb is on the other dial: it comes off that one first.
    if (down_ && name != dial_) {
        Lift();
        return false;
    }
    if (down_ && steps_ >= kStepsPerSwipe) {
        Lift();  // the thumb goes back to the middle for the next swipe
        return false;
    }
    if (!down_) {
        const automation::Located dial = automation::Locate(engine_, name);
        const auto* rect = dial.active ? dial.object->GetComponent<RectTransform>() : nullptr;
        if (!rect) return false;
        at_ = rect->screenRect().center();
        hands_.FingerDown(finger_, at_);
        down_ = true;
        dial_ = name;
        steps_ = 0;
        return false;
    }
    const float step = wanted > shown ? kStepPixels : -kStepPixels;
    at_ += horizontal ? Vector2(step, 0) : Vector2(0, step);
    hands_.FingerMove(finger_, at_);
    ++steps_;
    return false;
}

void DialFinger::Lift() {
    if (!down_) return;
    hands_.FingerUp(finger_, at_);
    down_ = false;
}

}  // namespace longshot::bot
