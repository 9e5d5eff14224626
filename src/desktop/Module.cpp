// The module's one exported symbol: the client finds it with dlsym.
#include "desktop/DesktopApi.h"
#include "desktop/SdlWindow.h"

extern "C" __attribute__((visibility("default"))) longshot::desktop::Window* longshot_desktop_open(
    int apiVersion, const longshot::desktop::WindowOptions& options, std::string* error) {
    // Compared before options is read: with another tag the caller's idea of its layout may differ
    // from this one.
    if (apiVersion != longshot::desktop::kSeamTag) {
        if (error)
            *error = "the window module was built for another version of the client (API " +
                     std::to_string(longshot::desktop::kSeamTag) + ", asked for " +
                     std::to_string(apiVersion) + ")";
        return nullptr;
    }
    // Ownership passes to the caller as a raw pointer; a failed Open gives null here too.
    return longshot::desktop::SdlWindow::Open(options, error).release();
}
