#pragma once
// Whether this run gets a window: --headless or --window off never; --window on always (or the
// run ends with the reason); --window auto when a display is there (X11's or Wayland's, or a
// video driver named in SDL_VIDEODRIVER), falling back to headless with a warning when the
// window cannot open.
#include "app/AppFlags.h"
#include "app/DesktopModule.h"
#include "platform/config/Config.h"

#include <memory>
#include <string>

namespace longshot {

struct WindowStart {
    std::unique_ptr<DesktopModule> module;  // null: headless
    std::string error;                      // set: a window was required and did not open
};

WindowStart StartWindow(const AppFlags& flags, const Config& config);
bool DisplayAvailable();

}  // namespace longshot
