#pragma once
// Where the engine's screen lies in the window a person sees, so that `locate` can tell a real
// pointer (a person's, or XTest's) where to go. The engine's screen is its resolution in pixels
// from the bottom-left, y up; the window's pixels run from its top-left, y down, over the
// drawable. The window scales the engine's whole screen to the whole drawable, so the map is a
// scale on each axis and a flip of y. The window session installs it while it shows the engine;
// headless it stays unset and the engine's own pixels are the answer. An engine service; main
// thread only.
#include "platform/ui/Rect.h"

#include <functional>

namespace longshot::automation {

struct WindowPixels {
    // The rectangle in window pixels: x and y its top-left corner. Unset without a window.
    std::function<Rect(const Rect& screen)> fromScreen;
};

// The map for an engine screen of screenWidth × screenHeight drawn over a drawable of
// drawableWidth × drawableHeight. A screen of no size maps to an empty rectangle.
inline Rect ScreenToWindow(const Rect& screen, int screenWidth, int screenHeight,
                           int drawableWidth, int drawableHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    const float sx = static_cast<float>(drawableWidth) / static_cast<float>(screenWidth);
    const float sy = static_cast<float>(drawableHeight) / static_cast<float>(screenHeight);
    const float top = static_cast<float>(screenHeight) - (screen.y + screen.height);
    return {screen.x * sx, top * sy, screen.width * sx, screen.height * sy};
}

}  // namespace longshot::automation
