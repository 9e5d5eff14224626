/*
 * Stores the window's size and full-screen flag as three TOML keys at exit and reads them back
 * through ReadConfigFile at the next start.
 */
#include "platform/config/WindowState.h"

#include "platform/config/ConfigFile.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace longshot {

std::filesystem::path WindowStateFile(const std::filesystem::path& dataDir) {
    return dataDir / "window.toml";
}

void ApplyWindowState(const std::filesystem::path& dataDir, Config& config) {
    const std::filesystem::path file = WindowStateFile(dataDir);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    // Read into a copy, so a file that fails halfway leaves config untouched and other settings
    // found in it are dropped.
    Config saved = config;
    if (!ReadConfigFile(file, saved).empty()) return;
    config.windowWidth = saved.windowWidth;
    config.windowHeight = saved.windowHeight;
    config.fullScreen = saved.fullScreen;
}

std::string SaveWindowState(const std::filesystem::path& dataDir, int width, int height,
                            bool fullScreen) {
    const std::filesystem::path file = WindowStateFile(dataDir);
    // The new text goes beside the target and is renamed over it, so a failed write leaves the
    // previous file in place.
    const std::filesystem::path temporary = file.string() + ".tmp";
    std::error_code made;
    // A failure here is not reported by itself; the write below then fails and gives the message.
    std::filesystem::create_directories(dataDir, made);
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "# The window as it was left; written by longshot at exit.\n"
            << fmt::format("window-width = {}\nwindow-height = {}\nfull-screen = {}\n", width,
                           height, fullScreen);
        if (!out) return "cannot write " + temporary.string();
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) return "cannot replace " + file.string() + ": " + ec.message();
    return {};
}

}  // namespace longshot
