#pragma once
// The built-in sounds under AudioDone/, synthesised: a shot a gun (AudioDone/fire_T_N), the
// magazine, the scope's two zoom sounds, the menu click and the two menu tunes.
#include <filesystem>
#include <string>

namespace longshot::assetgen {

std::string WriteSounds(const std::filesystem::path& root);

}  // namespace longshot::assetgen
