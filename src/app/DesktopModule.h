#pragma once
// Opens longshot_desktop with dlopen and a window through it. The module is found, first: at
// $LONGSHOT_DESKTOP_MODULE; beside an installed client (<prefix>/lib/longshot/); in the build
// tree. A missing module, one from another build or a window that cannot open is an error that
// says which.
#include "desktop/DesktopApi.h"

#include <filesystem>
#include <memory>
#include <string>

namespace longshot {

class DesktopModule {
public:
    // Null with *error set on failure.
    static std::unique_ptr<DesktopModule> Open(const desktop::WindowOptions& options,
                                               std::string* error);
    ~DesktopModule();
    DesktopModule(const DesktopModule&) = delete;
    DesktopModule& operator=(const DesktopModule&) = delete;

    desktop::Window& window() { return *window_; }
    const std::filesystem::path& path() const { return path_; }

private:
    DesktopModule() = default;
    std::filesystem::path path_;
    std::unique_ptr<desktop::Window> window_;
};

std::filesystem::path DesktopModulePath();

}  // namespace longshot
