#pragma once
// The frame-rate overlay that F3 shows over the window: lines of figures on a dark plate in the
// window's bottom-right corner, at the window's own pixels (DrawList::overlay), sized like the
// layout so that it reads the same on every window. That corner is clear on every screen: the
// menus' bottom bar ends left of it, the battle's column of buttons and its health bar end above
// it and the scope's wind dial left of it. The plate grows upwards with each line, and two
// lines still keep clear of all of them.
#include "platform/render/DrawList.h"

#include <string>
#include <vector>

namespace longshot {

class FrameRateCounter;

// "60 FPS  16.7 ms": frames a second and the frame time.
std::string FrameRateLine(const FrameRateCounter& counter);

// Adds the plate and its lines, top line first, to the list's overlay for a window (drawable)
// of that size.
void AddFrameRateOverlay(DrawList& list, const std::vector<std::string>& lines, int windowWidth,
                         int windowHeight);

}  // namespace longshot
