#pragma once
// A bot's fingers and keys. Everything goes into the input layer as a person's input does
// (EventSystem::PointerDown/Move/Up for fingers, KeyInput::Push for keys) and acts in the next
// frame, as a player's would. Never writes a component, the camera or the client.
// Main thread only.
#include "platform/engine/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/math/Vector2.h"

#include <optional>
#include <string_view>

namespace longshot {
class EventSystem;
}  // namespace longshot

namespace longshot::bot {

class BotHands {
public:
    explicit BotHands(Engine& engine);
    // A tap on the centre of the active widget NAME (automation::Locate's names): down now, up
    // in the next frame (EndFrame). False, and nothing done, when the widget is not shown, is not
    // a pressable button, or something else lies over its centre (EventSystem::ButtonAt).
    bool Tap(std::string_view name);
    // A tap at engine screen pixels (bottom-left origin, as TouchEvent takes them).
    void TapAt(Vector2 pixel);
    void Press(Key key);
    // A finger of the caller's own (ids from kFirstDragFinger up, clear of the mouse's 0 and a
    // tap's finger) for drags, in engine screen pixels.
    static constexpr int kFirstDragFinger = 2000;
    void FingerDown(int finger, Vector2 at);
    void FingerMove(int finger, Vector2 to);
    void FingerUp(int finger, Vector2 at);
    // A tap is waiting for its release.
    bool busy() const;
    // Once a frame, at the end of the bot's own step: releases the taps pressed the frame before.
    void EndFrame();

    // The finger taps press with: one of its own, so a tap never lifts a drag's finger. Tap also
    // returns false while an earlier tap waits for its release (one finger taps at a time).
    static constexpr int kTapFinger = 1999;

private:
    struct PendingTap {
        Vector2 at;
        bool pressedThisFrame = true;  // the down has not been folded into a frame yet
    };

    Engine& engine_;
    EventSystem& events_;
    KeyInput& keys_;
    std::optional<PendingTap> tap_;
};

}  // namespace longshot::bot
