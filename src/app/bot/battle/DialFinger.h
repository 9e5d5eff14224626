#pragma once
// The finger that turns a scope dial: swipes over the dial's widget, one click for every swipe of
// more than 20 pixels (rightward or upward plus), looking at the dial's face after each step and
// stopping on the number wanted. Long turns are made of several swipes, as a thumb would, each
// from the middle of the dial. Main thread only.
#include <optional>
#include <string>

#include "platform/math/Vector2.h"

namespace longshot {
class Engine;
}

namespace longshot::bot {

class BotHands;
class HudReadings;

class DialFinger {
public:
    DialFinger(const Engine& engine, BotHands& hands, int finger)
        : engine_(engine), hands_(hands), finger_(finger) {}

    // One step towards `wanted` on the dial NAME (horizontal swipes when `horizontal`); true once
    // the face shows it and the finger is up. `shown` is the face's number, or the bot's own
    // count of its clicks where the face has no number.
    bool TurnTo(const std::string& name, bool horizontal, int shown, int wanted);
    void Lift();
    bool down() const { return down_; }

    // A click needs more than 20 pixels of swipe in one direction.
    static constexpr float kStepPixels = 25.0f;
    static constexpr int kStepsPerSwipe = 6;

private:
    const Engine& engine_;
    BotHands& hands_;
    int finger_;
    bool down_ = false;
    std::string dial_;  // the dial the thumb is on
    Vector2 at_;
    int steps_ = 0;
};

}  // namespace longshot::bot
