#pragma once
// The frame-rate overlay that F3 shows over the window: lines of figures on a dark plate in the
// window's bottom-right corner, at the window's own pixels (DrawList::overlay), sized like the
// layout so that it reads the same on every window. That corner is clear on every screen: the
// menus' bottom bar ends left of it, the battle's column of buttons and its health bar end above
// it and the scope's wind dial left of it. The plate grows upwards with each line; the frame
// rate and the network's four rows of figures still keep clear of all of them.
#include "network/LinkFigures.h"
#include "platform/render/DrawList.h"

#include <optional>
#include <string>
#include <vector>

namespace longshot {

class FrameRateCounter;

// One line of the plate: large (the frame rate) or a small row of figures, green or, for
// figures that mean trouble, red.
struct OverlayLine {
    std::string text;
    bool small = false;
    bool red = false;

    OverlayLine(std::string text_, bool small_ = false, bool red_ = false)
        : text(std::move(text_)), small(small_), red(red_) {}
    OverlayLine(const char* text_) : text(text_) {}
};

// "60 FPS  16.7 ms": frames a second and the frame time.
std::string FrameRateLine(const FrameRateCounter& counter);

// The network's rows (LinkFigureRows), small, and red when the link is in trouble; one row
// "no network" without a client.
std::vector<OverlayLine> NetworkLines(const std::optional<LinkFigures>& figures);

// Adds the plate and its lines, top line first, to the list's overlay for a window (drawable)
// of that size.
void AddFrameRateOverlay(DrawList& list, const std::vector<OverlayLine>& lines, int windowWidth,
                         int windowHeight);

}  // namespace longshot
