/*
 * Settles at startup whether a run gets a window: StartWindow weighs the flags, then
 * DisplayAvailable, then tries to open the desktop module, and hands back the module, an error, or
 * neither, which means headless.
 */
#include "app/WindowStart.h"

#include "app/WindowSession.h"
#include "platform/log/Log.h"

#include <cstdlib>

namespace longshot {

bool DisplayAvailable() {
    // A variable set to an empty string counts as unset.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

WindowStart StartWindow(const AppFlags& flags, const Config& config) {
    WindowStart start;
    if (flags.headless || flags.window == "off") return start;
    const bool required = flags.window == "on";
    if (!DisplayAvailable()) {
        // SDL would fall back to a driver that draws where nobody sees it.
        if (required)
            start.error =
                "--window on: no display (DISPLAY and WAYLAND_DISPLAY are unset; "
                "SDL_VIDEODRIVER may name a video driver)";
        // In auto mode both fields are still empty here, so the run goes headless without a
        // warning.
        return start;
    }
    std::string error;
    start.module = DesktopModule::Open(WindowOptionsFrom(config), &error);
    if (start.module) return start;
    if (required)
        start.error = error;
    else
        Debug::LogWarning("No window ({}): running headless", error);
    return start;
}

}  // namespace longshot
