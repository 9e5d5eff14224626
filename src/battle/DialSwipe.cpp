/*
 * Turns drag movements into dial clicks. The caller owns the accumulator: Begin overwrites it,
 * Move adds to it, and Turn passes a click on.
 */
#include "battle/DialSwipe.h"

#include "battle/GUIControl.h"

namespace longshot::DialSwipe {

Click Begin(float& delta, float m) {
    delta = m;
    if (m > kClickPixels) return Click::Plus;
    if (m < -kClickPixels) return Click::Minus;
    return Click::None;
}

Click Move(float& delta, float m) {
    // Movements are signed: 15 then -10 leaves 5.
    delta += m;
    if (delta > 0 && delta > kClickPixels) {
        delta = 0;
        return Click::Plus;
    }
    if (delta <= 0 && delta < -kClickPixels) {
        delta = 0;
        return Click::Minus;
    }
    return Click::None;
}

void Turn(GUIControl* display, bool isGravity, Click click) {
    if (display && click != Click::None) display->SetDial(isGravity, click == Click::Plus);
}

}  // namespace longshot::DialSwipe
