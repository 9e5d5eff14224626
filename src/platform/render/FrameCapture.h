#pragma once
// The last presented frame, for the automation driver's screenshot: the window installs a
// capture when it opens; a headless engine has none. An engine service; main thread only.
#include <filesystem>
#include <functional>
#include <string>

namespace longshot {

struct FrameCapture {
    // Writes the frame last shown as a PNG; returns empty on success, else why not. Unset
    // while no window shows the engine.
    std::function<std::string(const std::filesystem::path& file)> save;
};

}  // namespace longshot
