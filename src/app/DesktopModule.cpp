/*
 * Finds the window library, loads it at run time and has it open a window. Open takes the path
 * from DesktopModulePath, looks up one entry function and calls it; each step that fails fills the
 * error text and returns null.
 */
#include "app/DesktopModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <system_error>

namespace longshot {

std::filesystem::path DesktopModulePath() {
    // An empty variable counts as unset. A path given here is not checked, so a wrong one fails in
    // dlopen and does not fall back to the others.
    if (const char* chosen = std::getenv("LONGSHOT_DESKTOP_MODULE"); chosen && *chosen)
        return chosen;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /usr/bin/longshot this gives /usr/lib/longshot/liblongshot_desktop.so.
        const auto installed =
            exe.parent_path().parent_path() / "lib" / "longshot" / "liblongshot_desktop.so";
        if (std::filesystem::exists(installed, ec)) return installed;
    }
#ifdef LONGSHOT_DESKTOP_MODULE_PATH
    return LONGSHOT_DESKTOP_MODULE_PATH;
#else
    // Without a slash in the name, dlopen looks through the system's library search path.
    return "liblongshot_desktop.so";
#endif
}

std::unique_ptr<DesktopModule> DesktopModule::Open(const desktop::WindowOptions& options,
                                                   std::string* error) {
    std::unique_ptr<DesktopModule> module(new DesktopModule);
    module->path_ = DesktopModulePath();
    // Never closed: SDL, Mesa and the audio driver leave threads and exit handlers that must not
    // outlive their code, and the process ends soon after the window anyway.
    void* handle = dlopen(module->path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Reading dlerror clears it, so the text is taken once and kept.
        const char* why = dlerror();
        *error = "cannot load the window module " + module->path_.string() + ": " +
                 (why ? why : "unknown error");
        return nullptr;
    }
    auto open = reinterpret_cast<desktop::OpenFunction>(dlsym(handle, desktop::kOpenSymbol));
    if (!open) {
        *error = "the window module " + module->path_.string() + " has no " +
                 desktop::kOpenSymbol;
        return nullptr;
    }
    std::string why;
    module->window_.reset(open(desktop::kSeamTag, options, &why));
    if (!module->window_) {
        *error = "cannot open a window: " + (why.empty() ? std::string("unknown error") : why);
        return nullptr;
    }
    return module;
}

DesktopModule::~DesktopModule() = default;

}  // namespace longshot
