#pragma once
// The rendering resolution in pixels: the size the frame is drawn at, which the window then
// scales to fill its drawable (as a phone scales a smaller framebuffer to its screen). The app
// sets it from the configuration or the window at start; the menu and the battle set it from
// their rules; the renderer reads it each frame. `fullScreen` is only recorded: whether the
// window fills the screen is the player's choice (F11, the settings), never the game's.
namespace longshot::Screen {

int width();
int height();
bool fullScreen();
void SetResolution(int width, int height, bool fullScreen = false);

// The size in pixels of the display the frame is shown on: the window's drawable, kept current
// on every resize and full-screen switch. 0 x 0 when nothing shows the game (headless).
int displayWidth();
int displayHeight();

}  // namespace longshot::Screen
