#include "app/bot/BotHands.h"

#include "app/automation/TapTarget.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace longshot::bot {

BotHands::BotHands(Engine& engine)
    : engine_(engine), events_(EventSystem::Of(engine)), keys_(KeyInput::Of(engine)) {}

bool BotHands::Tap(std::string_view name) {
    // One tap finger: a second tap before the first is released would be a move of it.
    if (tap_) return false;
    // A person's finger lands on whatever is drawn on top: a dialog over the button takes it.
    const automation::TapTarget target = automation::FindTapTarget(engine_, events_, name);
    if (!target.button) return false;
    TapAt(target.centre);
    return true;
}

void BotHands::TapAt(Vector2 pixel) {
    if (tap_) events_.PointerUp(tap_->at, kTapFinger);
    events_.PointerDown(pixel, kTapFinger);
    tap_ = PendingTap{pixel};
}

void BotHands::Press(Key key) {
    keys_.Push(key);
}

void BotHands::FingerDown(int finger, Vector2 at) {
    events_.PointerDown(at, finger);
}

void BotHands::FingerMove(int finger, Vector2 to) {
    events_.PointerMove(to, finger);
}

void BotHands::FingerUp(int finger, Vector2 at) {
    events_.PointerUp(at, finger);
}

bool BotHands::busy() const {
    return tap_.has_value();
}

void BotHands::EndFrame() {
    if (!tap_) return;
    if (tap_->pressedThisFrame) {
        tap_->pressedThisFrame = false;
        return;
    }
    events_.PointerUp(tap_->at, kTapFinger);
    tap_.reset();
}

}  // namespace longshot::bot
