#pragma once
// The auth code of this installation: made once from std::random_device and kept in the data
// directory in a file only its owner can read, so that every later start signs in as the same
// player. Safe against two starts racing to make it (one code wins, both read it).
#include <filesystem>
#include <string>

namespace longshot {

struct InstallationCode {
    std::string code;   // 32 lowercase hex digits; empty on failure
    std::string error;  // names the file, never the code
};

InstallationCode LoadOrCreateInstallationCode(const std::filesystem::path& dataDir);

// The file the code is kept in.
std::filesystem::path InstallationCodeFile(const std::filesystem::path& dataDir);

}  // namespace longshot
