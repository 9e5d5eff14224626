#pragma once
// The rendering resolution in pixels. The app sets it from the configuration or the window; the
// renderer reads it each frame.
namespace longshot::Screen {

int width();
int height();
bool fullScreen();
void SetResolution(int width, int height, bool fullScreen = false);

}  // namespace longshot::Screen
