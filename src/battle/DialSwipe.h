#pragma once
// A scope dial turned by swiping over it: every swipe of more than kClickPixels in one direction
// gives one click. A change of direction first cancels what was accumulated; at a click the
// accumulator is cleared, so the movement beyond the threshold in that event is lost. The first
// event of a drag is not cleared at its click, so a fast first movement can click again on the
// next move. Shared by the gravity dial (horizontal swipes) and the wind dial (vertical ones).
namespace longshot {
class GUIControl;
}

namespace longshot::DialSwipe {

inline constexpr float kClickPixels = 20.0f;

enum class Click { None, Plus, Minus };

// A drag begins with movement m (pixels along the dial's axis).
Click Begin(float& delta, float m);
// The drag moves by m.
Click Move(float& delta, float m);
// Hands a click to the display, which counts the dial's position and steps the view.
void Turn(GUIControl* display, bool isGravity, Click click);

}  // namespace longshot::DialSwipe
