#pragma once
// One finger on the screen, as the touch list shows it for the current frame.
#include "platform/math/Vector2.h"

#include <cstdint>

namespace longshot {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

// The mouse's right button, listed as a finger of its own: a pointer for dragging the view
// anywhere on the screen, which presses no widget (the event system leaves it alone).
inline constexpr int kRightButtonFinger = -1;

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;       // pixels, origin at the bottom-left corner, y up
    Vector2 deltaPosition;  // movement since the previous frame; zero in the frame it began
};

// What a window or the automation driver reports, in the order it happened. Stationary only
// refreshes the position of a finger that is down.
struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // pixels from the bottom-left corner
};

}  // namespace longshot
