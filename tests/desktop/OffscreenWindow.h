#pragma once
// The one window a picture test program draws in: SDL's offscreen video driver (a real OpenGL
// context through EGL on Mesa's llvmpipe), no audio device, no vsync. SDL allows one video
// initialisation a process, so a program opens it once and keeps it for all its cases.
#include "app/DesktopModule.h"
#include "app/WindowSession.h"
#include "platform/config/Config.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace longshot::test {

// Null with *error saying why when the module or the window cannot open.
inline std::unique_ptr<DesktopModule> OpenOffscreenWindow(std::string* error) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Config config;
    config.noVsync = true;
    return DesktopModule::Open(WindowOptionsFrom(config), error);
}

}  // namespace longshot::test
