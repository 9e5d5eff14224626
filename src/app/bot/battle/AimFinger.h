#pragma once
// The finger that turns the battle view: pressed in the aiming area (the left part of the
// screen, where the battle reads touches raw) and dragged as a person drags, a step each frame
// towards where the view should turn. The view answers the finger through its own smoothing and
// sway, so the bot never sets an angle: it looks again each frame and drags on by a share of what
// is left (a correction that also takes out the sway it sees). When the finger nears the edge of
// the screen it is lifted and put down again in the middle of the area. Main thread only.
#include "platform/math/Vector2.h"

namespace longshot::bot {

class BotHands;

class AimFinger {
public:
    AimFinger(BotHands& hands, int finger) : hands_(hands), finger_(finger) {}

    // Drags so the view turns about (yaw, pitch) degrees further, positive right and down, taking
    // `share` of that this frame; `degreesPerPixel` is how far a pixel of drag is felt to turn the
    // view. A finger not yet down goes down now and moves from the next frame.
    void Turn(float yaw, float pitch, float degreesPerPixel, float share);
    // Holds still where it is (the view keeps the turn).
    void Hold() {}
    void Lift();
    bool down() const { return down_; }

    // The largest step a frame: the battle takes a jump of 250 pixels as a new finger.
    static constexpr float kMaxStepPixels = 120.0f;

private:
    BotHands& hands_;
    int finger_;
    bool down_ = false;
    Vector2 at_;
};

}  // namespace longshot::bot
