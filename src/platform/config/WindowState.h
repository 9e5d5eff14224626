#pragma once
// The window as the player left it (its size and full screen), kept in the data directory so the
// next start opens it the same way. It is the lowest layer of the settings: the configuration file
// and the command line still win over it.
#include "platform/config/Config.h"

#include <filesystem>
#include <string>

namespace longshot {

std::filesystem::path WindowStateFile(const std::filesystem::path& dataDir);
// Copies the saved size and full-screen flag into config when the file is there and good; a
// broken file is ignored (the next exit writes a good one).
void ApplyWindowState(const std::filesystem::path& dataDir, Config& config);
// Empty on success, else why it could not be written.
std::string SaveWindowState(const std::filesystem::path& dataDir, int width, int height,
                            bool fullScreen);

}  // namespace longshot
